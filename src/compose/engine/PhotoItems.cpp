/*
 * Picks the next photo of a host data source, with the source's type setting choosing which of the
 * entry's lists to draw from. Each type brings its own test for a usable item, and its own caption
 * and polaroid-text builders. Take chooses among the usable items in turn or at random and returns
 * an index into that same list. The chosen record is then copied into the PhotoItem's
 * sourceRecord. Instagram items are given cache names first, so that the disk test can find their
 * pictures.
 */
#include "PhotoItems.h"

#include "DataSourceType.h"
#include "Id64.h"
#include "NextItem.h"
#include "PhotoCaptions.h"
#include "PictureCache.h"

#include <QFileInfo>

namespace {

// Returns an index into items, or nothing when no item passes usable; random only decides which of
// the two takers chooses.
template <class Item>
std::optional<qsizetype> Take(QList<Item>& items, const std::function<bool(const Item&)>& usable,
                              bool random, QRandomGenerator& generator) {
    return random ? TakeAtRandom<Item>(items, usable, generator)
                  : TakeNextInTurn<Item>(items, usable);
}

// Whether the item names a picture that is in the folder.
template <class Item>
bool PictureOnDisk(const Item& item, const QString& folder) {
    // Both must hold: an empty cache name is turned down before any lookup, and an empty path from
    // FindCachedPicture means the picture is not in the folder.
    return !item.cache_name.isEmpty() && !FindCachedPicture(item.cache_name, folder).isEmpty();
}

// Pictures of media that came without a cache name are looked up under the name their address
// of the chosen quality gives. An empty address names no download, so it stays unnamed.
void NameInstagramPictures(TInstagramPhotos& photos, qint32 quality) {
    for (TInstagramPhoto& photo : photos) {
        // Only unnamed image items get a name; an item that is already named keeps its name, so
        // running this on every request leaves earlier names alone.
        if (!photo.cache_name.isEmpty() || photo.type != QLatin1String("image")) continue;
        const QString address = InstagramPictureAddress(photo, quality);
        if (!address.isEmpty()) photo.cache_name = MD5Name(address);
    }
}

}  // namespace

// Nothing comes back when the source is missing, has no settings key, is of a type outside the
// four cases, or has no usable item.
std::optional<PhotoItem> NextPhotoItem(ComposeHost& host, const QString& sourceKey, bool random) {
    TDataSourceList* entry = host.FindSource(sourceKey);
    if (!entry || !entry->settingsKey) return std::nullopt;
    // Captures host by reference, so the translator must not outlive host.
    const CaptionTranslator translate = [&host](const QString& key, const QStringList& values) {
        return host.Translate(key, values);
    };
    switch (entry->settingsKey->IntegerOr(QStringLiteral("type"), 0)) {
        case ComputerPhotosSource: {
            // Computer photos are usable while their path exists; no cache folder is involved, and
            // the path itself becomes the picture path.
            const auto taken = Take<TComputerPhoto>(
                entry->computerPhotos,
                [](const TComputerPhoto& p) { return QFileInfo::exists(p.path); }, random,
                host.Random());
            if (!taken) return std::nullopt;
            // Read by index from the same list Take chose from, so the reference is the chosen
            // item.
            const TComputerPhoto& photo = entry->computerPhotos[*taken];
            // Computer photos get no polaroid text, unlike the three online sources.
            PhotoItem item{photo.path, ComputerPhotoCaption(photo, translate), {}, {}};
            item.sourceRecord.computerPhoto = photo;
            return item;
        }
        case FacebookPhotosSource: {
            const QString folder = host.Folders().facebookImages;
            const auto taken = Take<TFacebookPhoto>(
                entry->facebookPhotos,
                [&folder](const TFacebookPhoto& p) { return PictureOnDisk(p, folder); }, random,
                host.Random());
            if (!taken) return std::nullopt;
            const TFacebookPhoto& photo = entry->facebookPhotos[*taken];
            TFacebookAccount account;
            // When no account matches, account keeps its default value and the caption is built
            // from that account's friends.
            host.FindFacebookAccount(
                Id64FromText(entry->settingsKey->StringOr(QStringLiteral("uid"))), account);
            // The path is found again by cache name, just as the usable test found it a moment
            // before.
            PhotoItem item{FindCachedPicture(photo.cache_name, folder),
                           FacebookPhotoCaption(photo, account.friends, translate, host.Now()),
                           FacebookPolaroidText(photo),
                           {}};
            item.sourceRecord.facebookPhoto = photo;
            return item;
        }
        case InstagramPhotosSource: {
            const QString folder = host.Folders().instagramImages;
            // Naming runs before Take so that image items that arrived without a cache name can
            // pass the disk test; quality falls back to 1.
            NameInstagramPictures(entry->instagramPhotos,
                                  entry->settingsKey->IntegerOr(QStringLiteral("quality"), 1));
            const auto taken = Take<TInstagramPhoto>(
                entry->instagramPhotos,
                [&folder](const TInstagramPhoto& p) {
                    // Only items of type image count, so other media in the list are never taken.
                    return p.type == QLatin1String("image") && PictureOnDisk(p, folder);
                },
                random, host.Random());
            if (!taken) return std::nullopt;
            const TInstagramPhoto& photo = entry->instagramPhotos[*taken];
            PhotoItem item{FindCachedPicture(photo.cache_name, folder),
                           InstagramPhotoCaption(photo),
                           InstagramPolaroidText(photo),
                           {}};
            item.sourceRecord.instagramPhoto = photo;
            return item;
        }
        case PinterestSource: {
            const QString folder = host.Folders().pinterestImages;
            const auto taken = Take<TPinterestRSSItem>(
                entry->pinterestItems,
                [&folder](const TPinterestRSSItem& p) { return PictureOnDisk(p, folder); }, random,
                host.Random());
            // When no pin has its picture in the folder, the source gives nothing.
            if (!taken) return std::nullopt;
            const TPinterestRSSItem& pin = entry->pinterestItems[*taken];
            PhotoItem item{FindCachedPicture(pin.cache_name, folder),
                           PinterestPhotoCaption(pin, translate, host.Now()),
                           PinterestPolaroidText(pin),
                           {}};
            item.sourceRecord.pinterestItem = pin;
            return item;
        }
        default:
            return std::nullopt;
    }
}

#include "PhotoItems.h"

#include "DataSourceType.h"
#include "Id64.h"
#include "NextItem.h"
#include "PhotoCaptions.h"
#include "PictureCache.h"

#include <QFileInfo>

namespace {

template <class Item>
std::optional<qsizetype> Take(QList<Item>& items, const std::function<bool(const Item&)>& usable,
                              bool random, QRandomGenerator& generator) {
    return random ? TakeAtRandom<Item>(items, usable, generator)
                  : TakeNextInTurn<Item>(items, usable);
}

}  // namespace

std::optional<PhotoItem> NextPhotoItem(ComposeHost& host, const QString& sourceKey, bool random) {
    TDataSourceList* entry = host.FindSource(sourceKey);
    if (!entry || !entry->settingsKey) return std::nullopt;
    const CaptionTranslator translate = [&host](const QString& key, const QStringList& values) {
        return host.Translate(key, values);
    };
    switch (entry->settingsKey->IntegerOr(QStringLiteral("type"), 0)) {
        case ComputerPhotosSource: {
            const auto taken = Take<TComputerPhoto>(
                entry->computerPhotos,
                [](const TComputerPhoto& p) { return QFileInfo::exists(p.path); }, random,
                host.Random());
            if (!taken) return std::nullopt;
            const TComputerPhoto& photo = entry->computerPhotos[*taken];
            PhotoItem item{photo.path, ComputerPhotoCaption(photo, translate), {}, {}};
            item.sourceRecord.computerPhoto = photo;
            return item;
        }
        case FacebookPhotosSource: {
            const QString folder = host.Folders().facebookImages;
            const auto taken = Take<TFacebookPhoto>(
                entry->facebookPhotos,
                [&folder](const TFacebookPhoto& p) {
                    return !p.cache_name.isEmpty() &&
                           !FindCachedPicture(p.cache_name, folder).isEmpty();
                },
                random, host.Random());
            if (!taken) return std::nullopt;
            const TFacebookPhoto& photo = entry->facebookPhotos[*taken];
            TFacebookAccount account;
            host.FindFacebookAccount(
                Id64FromText(entry->settingsKey->StringOr(QStringLiteral("uid"))), account);
            PhotoItem item{FindCachedPicture(photo.cache_name, folder),
                           FacebookPhotoCaption(photo, account.friends, translate, host.Now()),
                           FacebookPolaroidText(photo),
                           {}};
            item.sourceRecord.facebookPhoto = photo;
            return item;
        }
        default:
            return std::nullopt;
    }
}

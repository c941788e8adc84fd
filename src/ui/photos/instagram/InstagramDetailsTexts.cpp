#include "InstagramDetailsTexts.h"

#include "PictureCache.h"
#include "TextUtilities.h"

#include <QLocale>
#include <QSet>

QString InstagramDetailsCaption(const TInstagramPhoto& photo, TDateTime now) {
    QString caption = photo.user.username + QStringLiteral(" - ") +
                      TimeAgo(TimeAgoStyle::Words, photo.created_time, now);
    caption.replace(QLatin1String("\r\n"), QLatin1String(" "));
    caption.replace(QLatin1Char('\r'), QLatin1Char(' '));
    caption.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return caption;
}

QString InstagramDetailsDate(const TInstagramPhoto& photo, TDateTime now) {
    if (photo.created_time == 0) return {};
    return TimeAgo(TimeAgoStyle::Words, photo.created_time, now) + QStringLiteral(" - ") +
           QLocale().toString(FromTDateTime(photo.created_time), QLocale::ShortFormat);
}

QString CachedInstagramPicture(const QString& address, const QString& imagesFolder) {
    if (address.isEmpty()) return {};
    return FindCachedPicture(MD5Name(address), imagesFolder);
}

InstagramDetailsPicture InstagramDetailsPictureOf(const TInstagramPhoto& photo,
                                                  const QString& imagesFolder) {
    const QString standard = photo.images.standard_resolution.url;
    InstagramDetailsPicture picture;
    for (const QString& address :
         {standard, photo.images.low_resolution.url, photo.images.thumbnail.url}) {
        picture.shown = CachedInstagramPicture(address, imagesFolder);
        if (!picture.shown.isEmpty()) break;
    }
    if (!standard.isEmpty() && CachedInstagramPicture(standard, imagesFolder).isEmpty())
        picture.wanted = standard;
    return picture;
}

TInstagramPhotos InstagramAuthorPhotos(const TInstagramPhotos& items, const QString& authorId) {
    TInstagramPhotos photos;
    if (authorId.isEmpty()) return photos;
    QSet<QString> ids;
    for (const TInstagramPhoto& item : items) {
        if (item.user.id != authorId || ids.contains(item.id)) continue;
        ids.insert(item.id);
        photos.append(item);
    }
    return photos;
}

qsizetype IndexOfMedia(const TInstagramPhotos& items, const QString& mediaId) {
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items[i].id == mediaId) return i;
    return -1;
}

bool ApplyLikeToPhoto(TInstagramPhoto& photo, bool liked) {
    if (photo.user_has_liked == liked) return false;
    photo.user_has_liked = liked;
    photo.likes.count = std::max(0, photo.likes.count + (liked ? 1 : -1));
    return true;
}

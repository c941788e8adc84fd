/*
 * Pure helpers that turn Instagram photo records into the details window's texts and choices. The
 * caption and date lines build on TimeAgo; picture lookups map an address to its MD5-named file in
 * the images folder through FindCachedPicture. Author photos and the media index are searches over
 * a list of items, and a like updates one photo copy. Two link helpers work as a pair:
 * ViewerLinkMarkup percent-encodes each link target in LinkMarkup output, and ViewerLinkOf splits
 * a clicked link back into its prefix and decoded target.
 */
#include "InstagramDetailsTexts.h"

#include "LinkMarkup.h"
#include "PictureCache.h"
#include "TextUtilities.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSet>

namespace {

// The prefixes the href pattern in ViewerLinkMarkup matches; ViewerLinkOf tries them in this
// order.
const QStringList LinkPrefixes = {QStringLiteral("hash_"), QStringLiteral("at_"),
                                  QStringLiteral("url_"), QStringLiteral("email_")};

// The target as LinkMarkup wrote it into the attribute, back to its text.
QString UnescapedTarget(QString target) {
    // "&amp;" is replaced last, so "&amp;lt;" becomes "&lt;" and not "<".
    target.replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&#39;"), QLatin1String("'"))
        .replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
    return target;
}

}  // namespace

QString InstagramDetailsCaption(const TInstagramPhoto& photo, TDateTime now) {
    QString caption = photo.user.username + QStringLiteral(" - ") +
                      TimeAgo(TimeAgoStyle::Words, photo.created_time, now);
    // "\r\n" is replaced first, so one Windows line break becomes one space, not two.
    caption.replace(QLatin1String("\r\n"), QLatin1String(" "));
    caption.replace(QLatin1Char('\r'), QLatin1Char(' '));
    caption.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return caption;
}

QString InstagramDetailsDate(const TInstagramPhoto& photo, TDateTime now) {
    // A zero time counts as unknown and gives no date line at all.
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
    // Tried largest first; e.g. with only the thumbnail cached, shown is the thumbnail's file and
    // wanted the standard address.
    for (const QString& address :
         {standard, photo.images.low_resolution.url, photo.images.thumbnail.url}) {
        picture.shown = CachedInstagramPicture(address, imagesFolder);
        if (!picture.shown.isEmpty()) break;
    }
    // wanted stays empty when the standard picture is cached or has no address.
    if (!standard.isEmpty() && CachedInstagramPicture(standard, imagesFolder).isEmpty())
        picture.wanted = standard;
    return picture;
}

TInstagramPhotos InstagramAuthorPhotos(const TInstagramPhotos& items, const QString& authorId) {
    TInstagramPhotos photos;
    // An empty author id matches nothing, even items whose user id is empty.
    if (authorId.isEmpty()) return photos;
    QSet<QString> ids;
    for (const TInstagramPhoto& item : items) {
        // A repeated media id is skipped, so each photo keeps the position of its first
        // appearance.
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
    // Clamped at 0; e.g. an unlike at a count of 0 leaves 0.
    photo.likes.count = std::max(0, photo.likes.count + (liked ? 1 : -1));
    return true;
}

QString ViewerLinkMarkup(const QString& text) {
    // Static, so the pattern is compiled once for all calls.
    static const QRegularExpression href(
        QStringLiteral("href=\"(hash_|at_|url_|email_)([^\"]*)\""));
    const QString markup = LinkMarkup(text);
    QString result;
    qsizetype from = 0;
    for (auto match = href.globalMatch(markup); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        // The markup between links is copied unchanged.
        result += markup.mid(from, found.capturedStart() - from);
        result += QStringLiteral("href=\"") + found.captured(1) +
                  QString::fromLatin1(QUrl::toPercentEncoding(UnescapedTarget(found.captured(2)))) +
                  QLatin1Char('"');
        from = found.capturedEnd();
    }
    return result + markup.mid(from);
}

ViewerLink ViewerLinkOf(const QUrl& link) {
    // Matched on the encoded form, as the target stays percent-encoded there and the prefix reads
    // as written.
    const QString encoded = QString::fromLatin1(link.toEncoded());
    for (const QString& prefix : LinkPrefixes)
        if (encoded.startsWith(prefix))
            return {prefix, QUrl::fromPercentEncoding(encoded.mid(prefix.size()).toLatin1())};
    // Any other link gives an empty prefix and target.
    return {};
}

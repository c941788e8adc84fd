#include "PhotoCaptions.h"

#include "TextUtilities.h"

#include <QFileInfo>
#include <QLocale>

namespace {

const QString BlankLine = QStringLiteral("\r\n\r\n");
constexpr qsizetype CaptionLimit = 100;

QString LocalDateTime(const QDateTime& time) {
    return QLocale().toString(time.toLocalTime(), QLocale::ShortFormat);
}

// Emoticons as faces, cut by words to the caption limit; empty stays empty.
QString ShortCaptionPart(const QString& text) {
    return ShortenByWords(ReplaceEmoticons(text), CaptionLimit, QStringLiteral("..."));
}

// The language text of a creation time, with how long ago and the local date and time; none
// for an item without a time, rather than the text's bare words.
void AddCreatedPart(QStringList& parts, const QString& key, TDateTime created,
                    const CaptionTranslator& translate, TDateTime now) {
    const QString ago = TimeAgo(TimeAgoStyle::Words, created, now);
    if (ago.isEmpty()) return;
    parts << translate(key,
                       {QStringLiteral("<#ago>=") + ago,
                        QStringLiteral("<#datetime>=") + LocalDateTime(FromTDateTime(created))});
}

// First, middle and last name, each present one followed by a blank but the last.
QString FullName(const TFacebookFriend& person) {
    QStringList parts;
    for (const QString& part : {person.first_name, person.middle_name, person.last_name})
        if (!part.isEmpty()) parts << part;
    return parts.join(QLatin1Char(' '));
}

}  // namespace

QString ComputerPhotoCaption(const TComputerPhoto& photo, const CaptionTranslator& translate) {
    const QFileInfo file(photo.path);
    if (!file.exists()) return photo.path;
    // Linux keeps a birth time only on some file systems; the last change stands in elsewhere.
    const QDateTime made = file.birthTime().isValid() ? file.birthTime() : file.lastModified();
    return photo.path + BlankLine + QStringLiteral("\r\n") +
           translate(QStringLiteral("TDM.computerphotos.created"), {}) + QLatin1Char(' ') +
           LocalDateTime(made);
}

QString InstagramPhotoCaption(const TInstagramPhoto& photo) {
    return photo.author_text + BlankLine + photo.info_text;
}

QString FacebookPhotoCaption(const TFacebookPhoto& photo, const TFacebookFriends& friends,
                             const CaptionTranslator& translate, TDateTime now) {
    QStringList parts;
    for (const TFacebookFriend& person : friends)
        if (person.uid == photo.owner) {
            parts << translate(QStringLiteral("TDM.facebook.friends.by"), {}) + QLatin1Char(' ') +
                         ReplaceEmoticons(FullName(person));
            break;
        }
    if (!photo.caption.isEmpty()) parts << ShortCaptionPart(photo.caption);
    if (photo.like_count != 0)
        parts << translate(QStringLiteral("TDM.facebook.friends.likes"),
                           {QStringLiteral("<#likes>=") + QString::number(photo.like_count)});
    if (photo.comment_count != 0)
        parts << translate(QStringLiteral("TDM.facebook.friends.comments"),
                           {QStringLiteral("<#comments>=") + QString::number(photo.comment_count)});
    AddCreatedPart(parts, QStringLiteral("TDM.facebook.friends.created"), photo.created, translate,
                   now);
    return parts.join(BlankLine);
}

QString PinterestPhotoCaption(const TPinterestRSSItem& item, const CaptionTranslator& translate,
                              TDateTime now) {
    QStringList parts;
    for (const QString& part : {item.title, item.text})
        if (!part.isEmpty()) parts << ShortCaptionPart(part);
    AddCreatedPart(parts, QStringLiteral("TDM.pinterest.created"), item.pubDate, translate, now);
    return parts.join(BlankLine);
}

QString FacebookPolaroidText(const TFacebookPhoto& photo) {
    return ReplaceEmoticons(photo.caption);
}

QString InstagramPolaroidText(const TInstagramPhoto& photo) {
    return ReplaceEmoticons(photo.caption.text);
}

QString PinterestPolaroidText(const TPinterestRSSItem& item) {
    return ReplaceEmoticons(item.title);
}

/*
 * Builds the two display texts of an Instagram media item from localized templates. Of looks up
 * each template once. FillInstagramTexts then fills the author line and the info blocks, putting
 * counts and times into the templates' placeholders.
 */
#include "InstagramCaptions.h"

#include "DataModuleAccess.h"
#include "TextUtilities.h"

namespace {

// One limit, in characters, for both the caption and the joined tag line.
constexpr qsizetype CaptionLimit = 100;
const QString Ellipsis = QStringLiteral("...");

// Every occurrence of the placeholder, in any case.
QString Filled(QString text, const QString& placeholder, const QString& value) {
    return text.replace(placeholder, value, Qt::CaseInsensitive);
}

void AddBlock(QString& text, const QString& block) {
    // The separator goes only between blocks, so info never begins or ends with blank lines.
    if (!text.isEmpty()) text += QStringLiteral("\r\n\r\n");
    text += block;
}

}  // namespace

InstagramCaptionTemplates InstagramCaptionTemplates::Of(const DataModuleAccess& dm) {
    return {
        .by = dm.Translate(QStringLiteral("TDM.instagram.by"), {}, QStringLiteral("By")),
        .tags = dm.Translate(QStringLiteral("TDM.instagram.tags"), {}, QStringLiteral("<#tags>")),
        .likes = dm.Translate(QStringLiteral("TDM.instagram.likes"), {},
                              QStringLiteral("<#likes> likes")),
        .comments = dm.Translate(QStringLiteral("TDM.instagram.comments"), {},
                                 QStringLiteral("<#comments> comments")),
        .created = dm.Translate(QStringLiteral("TDM.instagram.created"), {},
                                QStringLiteral("Posted <#ago> (<#datetime>)"))};
}

void FillInstagramTexts(TInstagramPhoto& photo, const InstagramCaptionTemplates& templates,
                        TDateTime now) {
    photo.author_text = templates.by + QLatin1Char(' ') + photo.user.username;
    if (!photo.user.full_name.isEmpty())
        photo.author_text += QStringLiteral("\r\n") + photo.user.full_name;

    QString info;
    const QString caption =
        ShortenByWords(ReplaceEmoticons(photo.caption.text), CaptionLimit, Ellipsis);
    if (!caption.isEmpty()) AddBlock(info, caption);
    if (!photo.tags.isEmpty()) {
        QStringList tags;
        for (const QString& tag : photo.tags) tags << QLatin1Char('#') + tag;
        AddBlock(info, Filled(templates.tags, QStringLiteral("<#tags>"),
                              ShortenByWords(tags.join(QLatin1Char(' ')), CaptionLimit, Ellipsis)));
    }
    if (photo.likes.count > 0)
        AddBlock(info, Filled(templates.likes, QStringLiteral("<#likes>"),
                              ShortCount(photo.likes.count)));
    if (photo.comments.count > 0)
        AddBlock(info, Filled(templates.comments, QStringLiteral("<#comments>"),
                              ShortCount(photo.comments.count)));
    // An item without a time gets no creation line rather than the caption's bare words.
    if (const QString ago = TimeAgo(TimeAgoStyle::Compact, photo.created_time, now); !ago.isEmpty())
        AddBlock(info, Filled(Filled(templates.created, QStringLiteral("<#ago>"), ago),
                              QStringLiteral("<#datetime>"),
                              TimeAgo(TimeAgoStyle::DateTime, photo.created_time, now)));
    photo.info_text = info;
}

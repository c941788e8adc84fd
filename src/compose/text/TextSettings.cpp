/*
 * Reads the settings of the text subframes from registry keys. Each reader starts from its
 * struct's defaults and returns them unchanged when the key is not open. Each value read falls
 * back to the field's default when it is missing. The numbered fields go through ReadInEditorRange
 * with their own range entry.
 */
#include "TextSettings.h"

#include "EditorRanges.h"

namespace {

// Colours are stored as signed integers. The casts to int and back keep all 32 bits, so a colour
// above 0x7FFFFFFF survives the round trip.
quint32 Colour(TSafeRegistry& key, const QString& name, quint32 fallback) {
    return quint32(key.IntegerOr(name, int(fallback)));
}

}  // namespace

LabelSettings ReadLabelSettings(TSafeRegistry& key) {
    LabelSettings s;
    // The readers return before any read, so a closed key yields exactly the defaults and never a
    // mix of defaults and stored values.
    if (!key.IsOpen()) return s;
    s.alignment = ReadInEditorRange(key, RangedValue::LabelAlignment, s.alignment);
    // Label font names keep their case as stored; the card readers below lower-case theirs.
    s.fontName = key.StringOr(QStringLiteral("fontName"), s.fontName);
    return s;
}

TweetSettings ReadTweetSettings(TSafeRegistry& key) {
    TweetSettings s;
    if (!key.IsOpen()) return s;
    s.backgroundColour = Colour(key, QStringLiteral("BackgroundColor"), s.backgroundColour);
    s.nameColour = Colour(key, QStringLiteral("NameColor"), s.nameColour);
    s.tweetColour = Colour(key, QStringLiteral("TweetColor"), s.tweetColour);
    s.dateColour = Colour(key, QStringLiteral("DateColor"), s.dateColour);
    s.layout = ReadInEditorRange(key, RangedValue::CardLayout, s.layout);
    // Lower-cased, matching the lower-case default.
    s.fontName = key.StringOr(QStringLiteral("fontName"), s.fontName).toLower();
    s.banner = key.BoolOr(QStringLiteral("Banner"), s.banner);
    s.grayscale = key.BoolOr(QStringLiteral("Grayscale"), s.grayscale);
    s.opacity = ReadInEditorRange(key, RangedValue::CardOpacity, s.opacity);
    s.backgroundOpacity =
        ReadInEditorRange(key, RangedValue::CardBackgroundOpacity, s.backgroundOpacity);
    s.nameOpacity = ReadInEditorRange(key, RangedValue::CardNameOpacity, s.nameOpacity);
    s.tweetOpacity = ReadInEditorRange(key, RangedValue::CardTweetOpacity, s.tweetOpacity);
    s.dateOpacity = ReadInEditorRange(key, RangedValue::CardDateOpacity, s.dateOpacity);
    s.avatarOpacity = ReadInEditorRange(key, RangedValue::CardAvatarOpacity, s.avatarOpacity);
    s.horizontalOrder = key.BoolOr(QStringLiteral("horizontalOrder"), s.horizontalOrder);
    return s;
}

BirthdaySettings ReadBirthdaySettings(TSafeRegistry& key) {
    BirthdaySettings s;
    if (!key.IsOpen()) return s;
    s.backgroundColour = Colour(key, QStringLiteral("BackgroundColor"), s.backgroundColour);
    s.nameColour = Colour(key, QStringLiteral("NameColor"), s.nameColour);
    s.infoColour = Colour(key, QStringLiteral("InfoColor"), s.infoColour);
    s.dateColour = Colour(key, QStringLiteral("DateColor"), s.dateColour);
    // Unlike the other fields, uid is read without the struct's value as the fallback.
    s.uid = key.StringOr(QStringLiteral("uid"));
    s.layout = ReadInEditorRange(key, RangedValue::CardLayout, s.layout);
    s.fontName = key.StringOr(QStringLiteral("fontName"), s.fontName).toLower();
    s.showYesterday = key.BoolOr(QStringLiteral("ShowYesterday"), s.showYesterday);
    s.grayscale = key.BoolOr(QStringLiteral("Grayscale"), s.grayscale);
    s.opacity = ReadInEditorRange(key, RangedValue::CardOpacity, s.opacity);
    s.backgroundOpacity =
        ReadInEditorRange(key, RangedValue::CardBackgroundOpacity, s.backgroundOpacity);
    s.nameOpacity = ReadInEditorRange(key, RangedValue::CardNameOpacity, s.nameOpacity);
    s.infoOpacity = ReadInEditorRange(key, RangedValue::CardInfoOpacity, s.infoOpacity);
    s.dateOpacity = ReadInEditorRange(key, RangedValue::CardDateOpacity, s.dateOpacity);
    s.avatarOpacity = ReadInEditorRange(key, RangedValue::CardAvatarOpacity, s.avatarOpacity);
    s.horizontalOrder = key.BoolOr(QStringLiteral("horizontalOrder"), s.horizontalOrder);
    return s;
}

RssSettings ReadRssSettings(TSafeRegistry& key) {
    RssSettings s;
    if (!key.IsOpen()) return s;
    // This can come back as RssSettings::AllItems, which LayOutRssRows takes as one row per item.
    s.maximumItems = ReadInEditorRange(key, RangedValue::RssMaximumItems, s.maximumItems);
    s.photos = key.BoolOr(QStringLiteral("rssPhotos"), s.photos);
    s.photosPercent = ReadInEditorRange(key, RangedValue::RssPhotosPercent, s.photosPercent);
    return s;
}

bool ReadShowTrendName(TSafeRegistry& key) {
    // The name is shown both when the key is closed and when the value is missing.
    return !key.IsOpen() || key.BoolOr(QStringLiteral("showTrendName"), true);
}

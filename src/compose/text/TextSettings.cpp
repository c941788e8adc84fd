#include "TextSettings.h"

#include "Encodings.h"

#include <algorithm>

namespace {

quint32 Colour(TSafeRegistry& key, const QString& name, const char* defaultHex) {
    const quint32 fallback = ColorFromHex(QString::fromLatin1(defaultHex));
    return key.IsOpen() ? quint32(key.IntegerOr(name, int(fallback))) : fallback;
}

int Level(TSafeRegistry& key, const QString& name, int fallback) {
    return std::clamp(key.IntegerOr(name, fallback), 0, 255);
}

}  // namespace

LabelSettings ReadLabelSettings(TSafeRegistry& key) {
    LabelSettings s;
    if (!key.IsOpen()) return s;
    s.alignment = key.IntegerOr(QStringLiteral("alignment"), s.alignment);
    s.fontName = key.StringOr(QStringLiteral("fontName"), s.fontName);
    return s;
}

TweetSettings ReadTweetSettings(TSafeRegistry& key) {
    TweetSettings s;
    s.backgroundColour = Colour(key, QStringLiteral("BackgroundColor"), "000000");
    s.nameColour = Colour(key, QStringLiteral("NameColor"), "78BA05");
    s.tweetColour = Colour(key, QStringLiteral("TweetColor"), "FFFFFF");
    s.dateColour = Colour(key, QStringLiteral("DateColor"), "808081");
    if (!key.IsOpen()) return s;
    s.layout = key.IntegerOr(QStringLiteral("Layout"), s.layout) == 1 ? 1 : 0;
    s.fontName = key.StringOr(QStringLiteral("fontName"), s.fontName).toLower();
    s.banner = key.BoolOr(QStringLiteral("Banner"), s.banner);
    s.grayscale = key.BoolOr(QStringLiteral("Grayscale"), s.grayscale);
    s.opacity = Level(key, QStringLiteral("Opacity"), s.opacity);
    s.backgroundOpacity = Level(key, QStringLiteral("BackgroundOpacity"), s.backgroundOpacity);
    s.nameOpacity = Level(key, QStringLiteral("NameOpacity"), s.nameOpacity);
    s.tweetOpacity = Level(key, QStringLiteral("tweetOpacity"), s.tweetOpacity);
    s.dateOpacity = Level(key, QStringLiteral("DateOpacity"), s.dateOpacity);
    s.avatarOpacity = Level(key, QStringLiteral("AvatarOpacity"), s.avatarOpacity);
    s.horizontalOrder = key.BoolOr(QStringLiteral("horizontalOrder"), s.horizontalOrder);
    return s;
}

BirthdaySettings ReadBirthdaySettings(TSafeRegistry& key) {
    BirthdaySettings s;
    s.backgroundColour = Colour(key, QStringLiteral("BackgroundColor"), "023960");
    s.nameColour = Colour(key, QStringLiteral("NameColor"), "A3C5DE");
    s.infoColour = Colour(key, QStringLiteral("InfoColor"), "739FC2");
    s.dateColour = Colour(key, QStringLiteral("DateColor"), "DAFEFF");
    if (!key.IsOpen()) return s;
    s.uid = key.StringOr(QStringLiteral("uid"));
    s.layout = key.IntegerOr(QStringLiteral("Layout"), s.layout) == 1 ? 1 : 0;
    s.fontName = key.StringOr(QStringLiteral("fontName"), s.fontName).toLower();
    s.showYesterday = key.BoolOr(QStringLiteral("ShowYesterday"), s.showYesterday);
    s.grayscale = key.BoolOr(QStringLiteral("Grayscale"), s.grayscale);
    s.opacity = Level(key, QStringLiteral("Opacity"), s.opacity);
    s.backgroundOpacity = Level(key, QStringLiteral("BackgroundOpacity"), s.backgroundOpacity);
    s.nameOpacity = Level(key, QStringLiteral("NameOpacity"), s.nameOpacity);
    s.infoOpacity = Level(key, QStringLiteral("InfoOpacity"), s.infoOpacity);
    s.dateOpacity = Level(key, QStringLiteral("DateOpacity"), s.dateOpacity);
    s.avatarOpacity = Level(key, QStringLiteral("avatarOpacity"), s.avatarOpacity);
    s.horizontalOrder = key.BoolOr(QStringLiteral("horizontalOrder"), s.horizontalOrder);
    return s;
}

RssSettings ReadRssSettings(TSafeRegistry& key) {
    RssSettings s;
    if (!key.IsOpen()) return s;
    s.maximumItems = std::max(1, key.IntegerOr(QStringLiteral("rssMaximumItems"), s.maximumItems));
    s.photos = key.BoolOr(QStringLiteral("rssPhotos"), s.photos);
    s.photosPercent =
        std::clamp(key.IntegerOr(QStringLiteral("rssPhototsPercent"), s.photosPercent), 0, 100);
    return s;
}

bool ReadShowTrendName(TSafeRegistry& key) {
    return !key.IsOpen() || key.BoolOr(QStringLiteral("showTrendName"), true);
}

#include "TextSettings.h"

#include <algorithm>

namespace {

quint32 Colour(TSafeRegistry& key, const QString& name, quint32 fallback) {
    return quint32(key.IntegerOr(name, int(fallback)));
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
    if (!key.IsOpen()) return s;
    s.backgroundColour = Colour(key, QStringLiteral("BackgroundColor"), s.backgroundColour);
    s.nameColour = Colour(key, QStringLiteral("NameColor"), s.nameColour);
    s.tweetColour = Colour(key, QStringLiteral("TweetColor"), s.tweetColour);
    s.dateColour = Colour(key, QStringLiteral("DateColor"), s.dateColour);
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
    if (!key.IsOpen()) return s;
    s.backgroundColour = Colour(key, QStringLiteral("BackgroundColor"), s.backgroundColour);
    s.nameColour = Colour(key, QStringLiteral("NameColor"), s.nameColour);
    s.infoColour = Colour(key, QStringLiteral("InfoColor"), s.infoColour);
    s.dateColour = Colour(key, QStringLiteral("DateColor"), s.dateColour);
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

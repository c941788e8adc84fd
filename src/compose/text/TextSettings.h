#pragma once

#include "Encodings.h"
#include "TSafeRegistry.h"

#include <QString>

// The settings of the text subframes, read afresh each time a subframe is prepared. Colours are
// stored as 0x00BBGGRR, their defaults given as RRGGBB texts; each number is within the range its
// editor offers (EditorRanges); a key that is not open gives the defaults.

// Trend and RSS labels (the subframe's GeneralTexts key).
struct LabelSettings {
    int alignment = 0;  // 0 left, 1 right, 2 centre
    QString fontName = QStringLiteral("tahoma");
};

// Tweet cards (the subframe's type key).
struct TweetSettings {
    int layout = 0;  // 0 small cards 220 x 110, 1 large cards 320 x 160
    QString fontName = QStringLiteral("tahoma");
    quint32 backgroundColour = ColorFromHex(QStringLiteral("000000"));
    quint32 nameColour = ColorFromHex(QStringLiteral("78BA05"));
    quint32 tweetColour = ColorFromHex(QStringLiteral("FFFFFF"));
    quint32 dateColour = ColorFromHex(QStringLiteral("808081"));
    bool banner = false;
    bool grayscale = false;
    int opacity = 220;
    int backgroundOpacity = 220;
    int nameOpacity = 255;
    int tweetOpacity = 255;
    int dateOpacity = 255;
    int avatarOpacity = 255;
    bool horizontalOrder = false;
};

// Birthday cards (the subframe's type key).
struct BirthdaySettings {
    QString uid;
    int layout = 0;  // 0 cards 180 x 60, 1 cards 180 x 120
    QString fontName = QStringLiteral("tahoma");
    quint32 backgroundColour = ColorFromHex(QStringLiteral("023960"));
    quint32 nameColour = ColorFromHex(QStringLiteral("A3C5DE"));
    quint32 infoColour = ColorFromHex(QStringLiteral("739FC2"));
    quint32 dateColour = ColorFromHex(QStringLiteral("DAFEFF"));
    bool showYesterday = true;
    bool grayscale = false;
    int opacity = 220;
    int backgroundOpacity = 220;
    int nameOpacity = 255;
    int infoOpacity = 255;
    int dateOpacity = 255;
    int avatarOpacity = 255;
    bool horizontalOrder = false;
};

// RSS rows (the subframe's type key).
struct RssSettings {
    static constexpr int AllItems = 101;
    int maximumItems = 4;  // AllItems shows every item
    bool photos = true;
    int photosPercent = 25;
};

LabelSettings ReadLabelSettings(TSafeRegistry& textsKey);
TweetSettings ReadTweetSettings(TSafeRegistry& typeKey);
BirthdaySettings ReadBirthdaySettings(TSafeRegistry& typeKey);
RssSettings ReadRssSettings(TSafeRegistry& typeKey);
// Whether a trends subframe shows the location's name above the trends.
bool ReadShowTrendName(TSafeRegistry& typeKey);

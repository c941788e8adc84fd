#pragma once

#include "TSafeRegistry.h"
#include "TextSettings.h"

#include <QString>

#include <array>

// The subframe editor's birthdays and tweets pages: the card values of a subframe's type key,
// read with the editor's defaults (those of the cards, except that tweets start with large
// cards). The stored font name is kept as stored, installed or not. No window.
class SubFrameCardsModel {
public:
    enum class Kind { Birthdays, Tweets };
    // The values the two pages share; Extra is ShowYesterday (birthdays) or Banner (tweets),
    // TextColor and TextOpacity the info line's (birthdays) or the tweet's (tweets).
    enum class Value {
        HorizontalOrder,
        Layout,
        Opacity,
        Grayscale,
        Extra,
        BackgroundColor,
        NameColor,
        TextColor,
        DateColor,
        BackgroundOpacity,
        NameOpacity,
        TextOpacity,
        DateOpacity,
        AvatarOpacity,
    };
    static constexpr int ValueCount = int(Value::AvatarOpacity) + 1;

    // Opens (creating) the type key and reads it; writes nothing.
    SubFrameCardsModel(Kind kind, const QString& typeKeyPath);

    // Booleans as 0 and 1, colours as 0x00BBGGRR.
    int Current(Value value) const { return m_values[std::size_t(value)]; }
    const QString& FontName() const { return m_fontName; }
    // Whether a change of the value shows in the preview (the order and showing yesterday's
    // birthdays do not: the preview is one card).
    bool ShowsInPreview(Value value) const;

    // Writes the value under its name for the kind; numbers are kept within their range.
    void Write(Value value, int number);
    void WriteFontName(const QString& name);

    // The page's values as the card renderers take them.
    TweetSettings AsTweetSettings() const;
    BirthdaySettings AsBirthdaySettings() const;

private:
    QString NameOf(Value value) const;

    Kind m_kind;
    TSafeRegistry m_key;
    std::array<int, ValueCount> m_values{};
    QString m_fontName;
};

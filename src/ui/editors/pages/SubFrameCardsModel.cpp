/*
 * Holds the fourteen card values of a birthdays or tweets subframe in one array indexed by Value,
 * seeded from the renderer settings' defaults and overlaid with what the type key stores. Each
 * Value is read and written under a name that depends on the kind, so one Value maps to different
 * stored names on the two pages. Writes go to the store at once after normalising: flags to 0 or
 * 1, colours to 24 bits and other numbers clamped. AsTweetSettings and AsBirthdaySettings copy the
 * array and the font name into the renderers' structs.
 */
#include "SubFrameCardsModel.h"

#include "EditorRanges.h"

#include <algorithm>
#include <optional>

namespace {

using Value = SubFrameCardsModel::Value;
using Kind = SubFrameCardsModel::Kind;

// Flags are stored as booleans and held as 0 or 1; every other value is stored as an integer.
bool IsFlag(Value value) {
    return value == Value::HorizontalOrder || value == Value::Grayscale || value == Value::Extra;
}

// Relies on the four colour values being consecutive in Value, from BackgroundColor through
// DateColor.
bool IsColour(Value value) {
    return value >= Value::BackgroundColor && value <= Value::DateColor;
}

// The range the value's control offers; none for flags and colours.
std::optional<RangedValue> RangeOf(Kind kind, Value value) {
    switch (value) {
        case Value::Layout:
            return RangedValue::CardLayout;
        case Value::Opacity:
            return RangedValue::CardOpacity;
        case Value::BackgroundOpacity:
            return RangedValue::CardBackgroundOpacity;
        case Value::NameOpacity:
            return RangedValue::CardNameOpacity;
        case Value::TextOpacity:
            // The only value whose range depends on the kind: the tweet text and the birthday info
            // line have separate ranges.
            return kind == Kind::Tweets ? RangedValue::CardTweetOpacity
                                        : RangedValue::CardInfoOpacity;
        case Value::DateOpacity:
            return RangedValue::CardDateOpacity;
        case Value::AvatarOpacity:
            return RangedValue::CardAvatarOpacity;
        default:
            return std::nullopt;
    }
}

// The cards' own defaults, from the settings the desktop reads; tweets start with large cards.
std::array<int, SubFrameCardsModel::ValueCount> Defaults(Kind kind) {
    if (kind == Kind::Tweets) {
        const TweetSettings t;
        // The braces must follow Value's order, since the array is indexed by Value; the second
        // slot is Layout, set to 1 for tweets instead of the settings' own layout.
        return {t.horizontalOrder, 1,
                t.opacity,         t.grayscale,
                t.banner,          int(t.backgroundColour),
                int(t.nameColour), int(t.tweetColour),
                int(t.dateColour), t.backgroundOpacity,
                t.nameOpacity,     t.tweetOpacity,
                t.dateOpacity,     t.avatarOpacity};
    }
    const BirthdaySettings b;
    // Birthdays keep the settings' own layout; showYesterday fills the Extra slot, and the info
    // colour and opacity fill the Text slots.
    return {b.horizontalOrder,   b.layout,          b.opacity,
            b.grayscale,         b.showYesterday,   int(b.backgroundColour),
            int(b.nameColour),   int(b.infoColour), int(b.dateColour),
            b.backgroundOpacity, b.nameOpacity,     b.infoOpacity,
            b.dateOpacity,       b.avatarOpacity};
}

}  // namespace

SubFrameCardsModel::SubFrameCardsModel(Kind kind, const QString& typeKeyPath)
    : m_kind(kind), m_values(Defaults(kind)) {
    // Opened with creation, so later writes have a key even when this subframe type has never been
    // stored.
    m_key.OpenKey(typeKeyPath, true);
    for (int i = 0; i < ValueCount; ++i) {
        const Value value = Value(i);
        int& current = m_values[std::size_t(i)];
        // Ranged values go through the editor's range reader, flags through a boolean read, and
        // the rest (the four colours) through a plain integer read; each falls back to the default
        // already in its slot, so a missing value keeps its default.
        if (const auto range = RangeOf(kind, value))
            current = ReadInEditorRange(m_key, *range, current);
        else if (IsFlag(value))
            current = m_key.BoolOr(NameOf(value), current != 0) ? 1 : 0;
        else
            current = m_key.IntegerOr(NameOf(value), current);
    }
    // Falls back to tahoma when absent; the case is lowered only when the value is converted to
    // renderer settings.
    m_fontName = m_key.StringOr(QStringLiteral("fontName"), QStringLiteral("tahoma"));
}

// Some names differ by kind: Extra is Banner or ShowYesterday, and the text colour and opacity
// carry Tweet or Info; the same names are used for reading and for writing.
QString SubFrameCardsModel::NameOf(Value value) const {
    const bool tweets = m_kind == Kind::Tweets;
    switch (value) {
        case Value::HorizontalOrder:
            return QStringLiteral("horizontalOrder");
        case Value::Layout:
            return QStringLiteral("layout");
        case Value::Opacity:
            return QStringLiteral("Opacity");
        case Value::Grayscale:
            return QStringLiteral("Grayscale");
        case Value::Extra:
            return tweets ? QStringLiteral("Banner") : QStringLiteral("ShowYesterday");
        case Value::BackgroundColor:
            return QStringLiteral("BackgroundColor");
        case Value::NameColor:
            return QStringLiteral("NameColor");
        case Value::TextColor:
            return tweets ? QStringLiteral("TweetColor") : QStringLiteral("InfoColor");
        case Value::DateColor:
            return QStringLiteral("DateColor");
        case Value::BackgroundOpacity:
            return QStringLiteral("BackgroundOpacity");
        case Value::NameOpacity:
            return QStringLiteral("NameOpacity");
        case Value::TextOpacity:
            return tweets ? QStringLiteral("TweetOpacity") : QStringLiteral("InfoOpacity");
        case Value::DateOpacity:
            return QStringLiteral("DateOpacity");
        case Value::AvatarOpacity:
            return QStringLiteral("AvatarOpacity");
    }
    // Reached only for a number outside Value's enumerators, and gives an empty name.
    return {};
}

bool SubFrameCardsModel::ShowsInPreview(Value value) const {
    if (value == Value::HorizontalOrder) return false;
    // For tweets, Extra (the banner) does count.
    return !(value == Value::Extra && m_kind == Kind::Birthdays);
}

void SubFrameCardsModel::Write(Value value, int number) {
    // Indexes the array by the enum's number without a range check, so value must be one of
    // Value's enumerators.
    int& current = m_values[std::size_t(value)];
    if (IsFlag(value)) {
        // Any nonzero number turns the flag on; for example, 5 is held and written as 1.
        current = number != 0 ? 1 : 0;
        m_key.WriteBool(NameOf(value), current != 0);
        return;
    }
    // Colours keep their low 24 bits, so -1 becomes 0xFFFFFF. Layout is clamped to 0 or 1 and
    // every other number to 0 to 255, so 300 becomes 255. The adjusted number, not the one given,
    // is held and written.
    if (IsColour(value))
        current = int(quint32(number) & 0xFFFFFFu);
    else
        current = std::clamp(number, 0, value == Value::Layout ? 1 : 255);
    m_key.WriteInteger(NameOf(value), current);
}

void SubFrameCardsModel::WriteFontName(const QString& name) {
    m_fontName = name;
    m_key.WriteString(QStringLiteral("fontName"), name);
}

TweetSettings SubFrameCardsModel::AsTweetSettings() const {
    TweetSettings s;
    // Flags convert back to bools and colours to unsigned; the Layout slot, which is 1 by default
    // for tweets, is passed on as the renderer's layout.
    s.horizontalOrder = Current(Value::HorizontalOrder) != 0;
    s.layout = Current(Value::Layout);
    s.opacity = Current(Value::Opacity);
    s.grayscale = Current(Value::Grayscale) != 0;
    s.banner = Current(Value::Extra) != 0;
    s.backgroundColour = quint32(Current(Value::BackgroundColor));
    s.nameColour = quint32(Current(Value::NameColor));
    s.tweetColour = quint32(Current(Value::TextColor));
    s.dateColour = quint32(Current(Value::DateColor));
    s.backgroundOpacity = Current(Value::BackgroundOpacity);
    s.nameOpacity = Current(Value::NameOpacity);
    s.tweetOpacity = Current(Value::TextOpacity);
    s.dateOpacity = Current(Value::DateOpacity);
    s.avatarOpacity = Current(Value::AvatarOpacity);
    // The case is lowered only here; FontName() and the store keep the name as entered.
    s.fontName = m_fontName.toLower();
    return s;
}

BirthdaySettings SubFrameCardsModel::AsBirthdaySettings() const {
    BirthdaySettings s;
    s.horizontalOrder = Current(Value::HorizontalOrder) != 0;
    s.layout = Current(Value::Layout);
    s.opacity = Current(Value::Opacity);
    s.grayscale = Current(Value::Grayscale) != 0;
    // Here Extra is showYesterday, and the Text values feed the info line.
    s.showYesterday = Current(Value::Extra) != 0;
    s.backgroundColour = quint32(Current(Value::BackgroundColor));
    s.nameColour = quint32(Current(Value::NameColor));
    s.infoColour = quint32(Current(Value::TextColor));
    s.dateColour = quint32(Current(Value::DateColor));
    s.backgroundOpacity = Current(Value::BackgroundOpacity);
    s.nameOpacity = Current(Value::NameOpacity);
    s.infoOpacity = Current(Value::TextOpacity);
    s.dateOpacity = Current(Value::DateOpacity);
    s.avatarOpacity = Current(Value::AvatarOpacity);
    s.fontName = m_fontName.toLower();
    return s;
}

/*
 * Formats the short texts that fetchers and windows show: elapsed times, shortened counts,
 * emoticons as symbols, word-limited and single-line labels, random strings and decoded HTML
 * entities. The TimeUnits table serves both TimeAgo and TwoUnits, which pick units by walking it
 * from largest to smallest. NumericReference and CodePointOfDigits exist only for DecodeEntities.
 * Each function works on its arguments alone.
 */
#include "TextUtilities.h"

#include <QLocale>
#include <QRandomGenerator>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

struct TimeUnit {
    qint64 seconds;
    const char* word;
    QChar compactLetter;
    QChar twoUnitsLetter;  // months and minutes are both "m" here
};

// A year of 365 days (365 × 86400 = 31536000) and a month of a twelfth of that (2628000), not
// calendar lengths.
constexpr qint64 SecondsPerYear = 31536000, SecondsPerMonth = 2628000;

// Largest first.
const TimeUnit TimeUnits[] = {
    {SecondsPerYear, "year", u'y', u'y'}, {SecondsPerMonth, "month", u'M', u'm'},
    {86400, "day", u'd', u'd'},           {3600, "hour", u'h', u'h'},
    {60, "minute", u'm', u'm'},           {1, "second", u's', u's'},
};
// Sizes the per-unit amounts array in TwoUnits, which relies on the table's largest-first order.
constexpr int TimeUnitCount = int(std::size(TimeUnits));

// Splits the seconds over every unit by division and remainder, then shows the largest non-zero
// unit and the next smaller one only if that is non-zero. 3725 s splits into 1 h, 2 m, 5 s and
// gives "1h 2m"; 3605 s gives "1h", because the seconds are not adjacent to hours.
QString TwoUnits(qint64 seconds) {
    qint64 amounts[TimeUnitCount];
    for (int i = 0; i < TimeUnitCount; ++i) {
        amounts[i] = seconds / TimeUnits[i].seconds;
        seconds %= TimeUnits[i].seconds;
    }
    // The search stops before the last unit, so an all-zero split lands on seconds and gives "0s"
    // instead of an index past the array.
    const int largest = int(std::find_if(amounts, amounts + TimeUnitCount - 1,
                                         [](qint64 amount) { return amount != 0; }) -
                            amounts);
    QString text = QString::number(amounts[largest]) + TimeUnits[largest].twoUnitsLetter;
    if (largest + 1 < TimeUnitCount && amounts[largest + 1] != 0)
        text += QLatin1Char(' ') + QString::number(amounts[largest + 1]) +
                TimeUnits[largest + 1].twoUnitsLetter;
    return text;
}

// Accumulates the decimal value and clamps it at 0x110000 at every step, so a long digit run
// cannot overflow; the clamped value lies above 0x10FFFF and the caller rejects it.
char32_t CodePointOfDigits(QStringView digits) {
    constexpr char32_t TooLarge = 0x110000;
    char32_t value = 0;
    for (const QChar digit : digits)
        value = std::min<char32_t>(TooLarge, value * 10 + (digit.unicode() - u'0'));
    return value;
}

bool IsAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// "&#NNN;" at the start of `text`: the character and the length of the reference.
std::optional<std::pair<QString, qsizetype>> NumericReference(QStringView text) {
    // Needs at least one digit and a closing ";". For "&#9829;x" the digits end at 6, where ";"
    // stands, so the result is that character and a length of 7. "&#x41;" stops at the "x" and is
    // not a reference here.
    if (!text.startsWith(QLatin1String("&#"))) return std::nullopt;
    qsizetype end = 2;
    while (end < text.size() && IsAsciiDigit(text[end])) ++end;
    if (end == 2 || end == text.size() || text[end] != QLatin1Char(';')) return std::nullopt;
    const char32_t codePoint = CodePointOfDigits(text.mid(2, end - 2));
    // Zero, values beyond Unicode and surrogate halves are refused, so fromUcs4 always gets one
    // real character.
    if (codePoint == 0 || codePoint > 0x10FFFF || QChar::isSurrogate(codePoint))
        return std::nullopt;
    return std::pair(QString::fromUcs4(&codePoint, 1), end + 1);
}

}  // namespace

QString TimeAgo(TimeAgoStyle style, TDateTime time, TDateTime now) {
    const QDateTime then = FromTDateTime(time), reference = FromTDateTime(now);
    if (!then.isValid() || !reference.isValid()) return {};
    // The absolute difference makes past and future times read alike. Truncating to whole seconds
    // and raising the result to at least 1 guarantees that the search below finds a unit, since
    // the last row is one second.
    const qint64 seconds = std::max<qint64>(1, std::abs(then.msecsTo(reference)) / 1000);
    // Picks the first unit not larger than the interval. 7200 s picks hours with an amount of 2,
    // giving "2 hours ago" or "2h".
    const TimeUnit& unit =
        *std::find_if(std::begin(TimeUnits), std::end(TimeUnits),
                      [seconds](const TimeUnit& u) { return seconds >= u.seconds; });
    const qint64 amount = seconds / unit.seconds;
    switch (style) {
        case TimeAgoStyle::Words:
            return QString::number(amount) + QLatin1Char(' ') + QLatin1String(unit.word) +
                   QLatin1String(amount == 1 ? " ago" : "s ago");
        case TimeAgoStyle::Compact:
            return QString::number(amount) + unit.compactLetter;
        // This style ignores the amount and shows the moment itself.
        case TimeAgoStyle::DateTime:
            return QLocale().toString(then, QLocale::ShortFormat);
        case TimeAgoStyle::TwoUnits:
            return TwoUnits(seconds);
    }
    // Reached only for a value outside the enumeration.
    return {};
}

// Divisions truncate: 123999 gives "123k" and 100000000 gives "100m". Negative counts always take
// the first branch and print whole.
QString ShortCount(qint64 count) {
    if (count < 100000) return QString::number(count);
    if (count > 99999999) return QString::number(count / 1000000) + QLatin1Char('m');
    return QString::number(count / 1000) + QLatin1Char('k');
}

// Each pair replaces all of its occurrences in turn, working on the result of the previous one.
QString ReplaceEmoticons(const QString& text) {
    const QString heart(QChar(0x2665)), smile(QChar(0x263A)), frown(QChar(0x2639));
    const std::pair<const char*, const QString*> replacements[] = {
        {"<3", &heart},  {":-)", &smile}, {":)", &smile}, {":]", &smile}, {"=)", &smile},
        {":-(", &frown}, {":(", &frown},  {":[", &frown}, {"=(", &frown},
    };
    QString result = text;
    for (const auto& [emoticon, symbol] : replacements)
        result.replace(QLatin1String(emoticon), *symbol, Qt::CaseInsensitive);
    return result;
}

QString ShortenByWords(const QString& text, qsizetype limit, const QString& suffix) {
    QString flat = text;
    // CR LF is replaced before the lone CR and LF, so a Windows line break becomes one blank
    // rather than two.
    flat.replace(QLatin1String("\r\n"), QLatin1String(" "))
        .replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '))
        .replace(QLatin1String("   "), QLatin1String(" "))
        .replace(QLatin1String("  "), QLatin1String(" "));
    QString result;
    const QStringList words = flat.split(QLatin1Char(' '));
    for (qsizetype i = 0; i < words.size(); ++i) {
        // A blank is counted before every word, the first included, and the suffix is not counted.
        // With limit 10, "hello big world" keeps "hello" (6) and "big" (9), then stops at "world"
        // (15) and returns "hello big" plus the suffix. Text that fits whole gets no suffix.
        if (result.size() + 1 + words[i].size() > limit) return result + suffix;
        if (i > 0) result += QLatin1Char(' ');
        result += words[i];
    }
    return result;
}

QString FlattenLine(const QString& text) {
    QString flat = text;
    // Unlike ShortenByWords, runs of blanks stay as they are. The "&" is doubled last so that the
    // earlier replacements cannot affect it.
    return flat.replace(QLatin1String("\r\n"), QLatin1String(" "))
        .replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '))
        .replace(QLatin1Char('&'), QLatin1String("&&"));
}

// An empty alphabet gives an empty text, since bounded(0) has no valid index. Otherwise each
// character is an independent draw of an index in [0, size).
QString RandomText(qsizetype length, const QString& alphabet) {
    if (alphabet.isEmpty()) return {};
    QString text;
    for (qsizetype i = 0; i < length; ++i)
        text += alphabet[QRandomGenerator::system()->bounded(qint64(alphabet.size()))];
    return text;
}

// Scans left to right once, and decoded output is never scanned again: "&amp;lt;" becomes "&lt;",
// not "<".
QString DecodeEntities(const QString& text) {
    static const std::pair<QLatin1String, QChar> named[] = {
        {QLatin1String("&amp;"), u'&'},  {QLatin1String("&lt;"), u'<'},
        {QLatin1String("&gt;"), u'>'},   {QLatin1String("&nbsp;"), u' '},
        {QLatin1String("&quot;"), u'"'},
    };
    QString decoded;
    decoded.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const QStringView rest = QStringView(text).mid(i);
        if (rest.front() != QLatin1Char('&')) {
            decoded += rest.front();
            ++i;
            continue;
        }
        // Names are matched case-sensitively as a prefix of the rest of the text.
        const auto name =
            std::find_if(std::begin(named), std::end(named),
                         [rest](const auto& entity) { return rest.startsWith(entity.first); });
        if (name != std::end(named)) {
            decoded += name->second;
            i += name->first.size();
        } else if (const auto reference = NumericReference(rest)) {
            decoded += reference->first;
            i += reference->second;
        } else {
            decoded += QLatin1Char('&');
            ++i;
        }
    }
    return decoded;
}

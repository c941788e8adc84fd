/*
 * Turns the date-time texts of several services into local TDateTime values, with 0 for a text
 * that does not parse. The parsers read fields with small helpers for digits, month names, times
 * of day and zones, move the moment to UTC by any zone the text names, and hand date and time to
 * LocalFromUtc. LocalFromUtc gives 0 for an invalid date or time. ParseTwitterTime reorders its
 * words and then relies on ParseRfc822Time.
 */
#include "ServiceTimes.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace {

// Turns an offset in seconds into a fraction of a TDateTime day: 3600 s is 1/24.
constexpr double SecondsPerDay = 86400.0;

// The date and time are read as UTC and converted to local time, so the zone's offset on that date
// applies.
TDateTime LocalFromUtc(const QDate& date, const QTime& time) {
    // QDateTime would take an invalid time as midnight.
    if (!date.isValid() || !time.isValid()) return 0;
    return ToTDateTime(QDateTime(date, time, Qt::UTC).toLocalTime());
}

// Exactly `length` ASCII digits at `position` (counted from 0).
std::optional<int> DigitsAt(const QString& text, qsizetype position, qsizetype length) {
    // A field that runs past the end fails: position 2 and length 4 in "2008" give none.
    if (position + length > text.size()) return std::nullopt;
    int value = 0;
    for (const QChar c : QStringView(text).mid(position, length)) {
        // Any other character rejects the whole field, a sign or blank included, so "0a" gives
        // none.
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

// Only the first three letters are compared, so "Jun", "JUNE" and "June" all give 6.
std::optional<int> MonthOfName(const QString& name) {
    static const QString months[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                     "jul", "aug", "sep", "oct", "nov", "dec"};
    if (name.size() < 3) return std::nullopt;
    for (int month = 1; month <= 12; ++month)
        if (name.startsWith(months[month - 1], Qt::CaseInsensitive)) return month;
    return std::nullopt;
}

bool IsLetters(const QString& word) {
    // An empty word does not count as letters, so it is never taken for a weekday or a zone name.
    return !word.isEmpty() && std::all_of(word.begin(), word.end(), [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
               (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
    });
}

std::optional<int> WholeNumber(const QString& word) {
    // The 9-digit cap keeps the value below 1,000,000,000, inside int.
    if (word.isEmpty() || word.size() > 9) return std::nullopt;
    return DigitsAt(word, 0, word.size());
}

// "HH:MM" or "HH:MM:SS".
std::optional<QTime> TimeOfDay(const QString& word) {
    const QStringList parts = word.split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
    int fields[3] = {0, 0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // Each field has one or two digits, so "7:5" reads as 07:05:00 and "123:00" fails.
        const std::optional<int> field =
            parts[i].size() <= 2 ? WholeNumber(parts[i]) : std::nullopt;
        if (!field) return std::nullopt;
        fields[i] = *field;
    }
    // Missing seconds stay 0; QTime rejects "24:00" or "12:60", and that gives none.
    const QTime time(fields[0], fields[1], fields[2]);
    return time.isValid() ? std::optional(time) : std::nullopt;
}

// Minutes east of UTC.
std::optional<int> ZoneOffsetMinutes(const QString& word) {
    if (word.size() == 5 && (word[0] == QLatin1Char('+') || word[0] == QLatin1Char('-'))) {
        const std::optional<int> hours = DigitsAt(word, 1, 2), minutes = DigitsAt(word, 3, 2);
        if (!hours || !minutes || *minutes > 59) return std::nullopt;
        // "+0530" gives 5 * 60 + 30 = 330, and "-0700" gives -420.
        const int offset = *hours * 60 + *minutes;
        return word[0] == QLatin1Char('-') ? -offset : offset;
    }
    // A word such as "+05" fits neither form, and it fails the whole parse.
    if (!IsLetters(word)) return std::nullopt;
    static const std::pair<const char*, int> namedZones[] = {
        {"EST", -5}, {"EDT", -4}, {"CST", -6}, {"CDT", -5},
        {"MST", -7}, {"MDT", -6}, {"PST", -8}, {"PDT", -7},
    };
    for (const auto& [name, hours] : namedZones)
        if (word.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return hours * 60;
    return 0;  // UT, GMT, Z and unknown names
}

}  // namespace

TDateTime UtcToLocal(TDateTime utc) {
    const QDateTime wall = FromTDateTime(utc);
    // The stored wall-clock date and time are taken as UTC and read back as local time.
    return wall.isValid() ? LocalFromUtc(wall.date(), wall.time()) : 0;
}

TDateTime LocalToUtc(TDateTime local) {
    const QDateTime wall = FromTDateTime(local);
    // Takes off the offset at that moment: an offset of 7200 s removes 2/24 of a day.
    return wall.isValid() ? local - wall.offsetFromUtc() / SecondsPerDay : 0;
}

TDateTime ParseFacebookTime(const QString& text) {
    // Separators are not checked: "2012-03-04T05:06:07+0000" reads as 2012, 3, 4, 05:06:07, and
    // "null" fails at the year.
    const auto year = DigitsAt(text, 0, 4), month = DigitsAt(text, 5, 2),
               day = DigitsAt(text, 8, 2);
    const auto hour = DigitsAt(text, 11, 2), minute = DigitsAt(text, 14, 2);
    const auto second = DigitsAt(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) return 0;
    return LocalFromUtc(QDate(*year, *month, *day), QTime(*hour, *minute, *second));
}

TDateTime ParseFacebookBirthday(const QString& text) {
    // "03/04/1990" reads as month 3, day 4 and year 1990; "03/04" has no year and gives 0.
    const auto month = DigitsAt(text, 0, 2), day = DigitsAt(text, 3, 2);
    const auto year = DigitsAt(text, 6, 4);
    if (!year || !month || !day) return 0;
    const QDate date(*year, *month, *day);
    // A QDateTime given no time spec is local time, so the calendar day stays unchanged.
    return date.isValid() ? ToTDateTime(QDateTime(date, QTime(0, 0))) : 0;
}

TDateTime ParseTwitterTime(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(' '));
    // An RFC 822 text with weekday and zone has six parts too, but the year fourth.
    if (parts.size() != 6 || !parts[3].contains(QLatin1Char(':'))) return ParseRfc822Time(text);
    const QString& weekday = parts[0];
    const QString& month = parts[1];
    const QString& day = parts[2];
    const QString& time = parts[3];
    const QString& zone = parts[4];
    const QString& year = parts[5];
    // That example becomes "Wed, 27 Aug 2008 13:08:45 +0000".
    return ParseRfc822Time(weekday + QLatin1String(", ") +
                           QStringList{day, month, year, time, zone}.join(QLatin1Char(' ')));
}

TDateTime ParseRfc822Time(const QString& text) {
    // Commas become blanks and runs of blanks are skipped, so "Tue, 10 Jun 03" gives Tue, 10, Jun,
    // 03.
    QStringList words = text.trimmed()
                            .replace(QLatin1Char(','), QLatin1Char(' '))
                            .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!words.isEmpty() && IsLetters(words.first())) words.removeFirst();  // the weekday
    if (words.size() < 3) return 0;
    const std::optional<int> day = words[0].size() <= 2 ? WholeNumber(words[0]) : std::nullopt;
    const std::optional<int> month = IsLetters(words[1]) ? MonthOfName(words[1]) : std::nullopt;
    std::optional<int> year = WholeNumber(words[2]);
    if (!day || !month || !year) return 0;
    // 03 becomes 2003 and 97 becomes 1997; four-digit years stay as they are.
    if (*year < 100) *year += *year < 80 ? 2000 : 1900;
    const QDate date(*year, *month, *day);
    if (!date.isValid()) return 0;

    qsizetype next = 3;
    QTime time(0, 0);
    // A fourth word without a colon is not a time, so it is read as the zone.
    if (next < words.size() && words[next].contains(QLatin1Char(':'))) {
        const std::optional<QTime> timeOfDay = TimeOfDay(words[next++]);
        if (!timeOfDay) return 0;
        time = *timeOfDay;
    }
    int offsetMinutes = 0;
    if (next < words.size()) {
        const std::optional<int> offset = ZoneOffsetMinutes(words[next]);
        if (!offset) return 0;
        offsetMinutes = *offset;
    }
    // "Tue, 10 Jun 03 04:05:06 -0700" has an offset of -420, so 25,200 s are added, giving
    // 11:05:06 UTC; addSecs carries the change into the date.
    const QDateTime utc = QDateTime(date, time, Qt::UTC).addSecs(-60LL * offsetMinutes);
    return LocalFromUtc(utc.date(), utc.time());
}

TDateTime ParseIso8601Time(const QString& text) {
    static const QRegularExpression form(
        QStringLiteral(
            R"(^\s*(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,]\d+)?)?)"
            R"(\s*(Z|[+-]\d{2}:?\d{2})?)?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch()) return 0;
    // A group that took no part captures an empty text whose toInt is 0, so a date alone gives
    // 00:00:00.
    const auto number = [&match](int group) { return match.captured(group).toInt(); };
    const QDate date(number(1), number(2), number(3));
    const QTime time(number(4), number(5), number(6));
    if (!date.isValid() || !time.isValid()) return 0;
    QDateTime moment(date, time, Qt::UTC);
    // "+02:00" and "+0200" both become "+0200"; "Z" or no zone leaves fewer than five characters
    // and no shift.
    const QString zone = match.captured(7).remove(QLatin1Char(':'));
    if (zone.size() == 5) {
        // "+0200" gives 120 minutes, and the plus sign subtracts 7200 s: 13:08:45+02:00 becomes
        // 11:08:45 UTC.
        const int minutes = zone.mid(1, 2).toInt() * 60 + zone.mid(3, 2).toInt();
        if (zone.mid(3, 2).toInt() > 59) return 0;
        moment = moment.addSecs(qint64(zone[0] == QLatin1Char('+') ? -minutes : minutes) * 60);
    }
    return LocalFromUtc(moment.date(), moment.time());
}

TDateTime ParseEnexTime(const QString& text) {
    const auto field = [&text](qsizetype position, qsizetype length) {
        // A field that is absent or not digits becomes 0, and month or day 0 makes the date
        // invalid, so the result is 0.
        return DigitsAt(text, position, length).value_or(0);
    };
    // "20120304T050607Z" reads as 2012-03-04 05:06:07 UTC; the "T" and the "Z" are not checked.
    return LocalFromUtc(QDate(field(0, 4), field(4, 2), field(6, 2)),
                        QTime(field(9, 2), field(11, 2), field(13, 2)));
}

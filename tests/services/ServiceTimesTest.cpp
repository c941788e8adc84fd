/*
 * Checks the time helpers, which turn service texts into TDateTime values in local time and return
 * 0 for any text they cannot read. ScopedTimeZone fixes the process time zone for its scope,
 * mostly Berlin, so expected values are UTC shifted by one hour in winter and two in summer;
 * UtcToLocal and LocalToUtc apply the offset of the given day.
 */
#include "ServiceTimes.h"

#include "ScopedTimeZone.h"

#include <gtest/gtest.h>

namespace {

// Record times worked out by hand: the day number since 30 December 1899 plus the time of day.
constexpr TDateTime At(int dayNumber, int hour, int minute, int second) {
    // For example At(41033, 12, 20, 30) is 41033 + 44430/86400, about 41033.5142.
    return dayNumber + (hour * 3600 + minute * 60 + second) / 86400.0;
}
// 4 May 2012, 15 January 2012, 1 January 2013, 27 August 2008, 4 May 1999, 6 November 1994,
// 4 May 1980.
constexpr int May4th2012 = 41033, Jan15th2012 = 40923, Jan1st2013 = 41275, Aug27th2008 = 39687,
              May4th1999 = 36284, Nov6th1994 = 34644, May4th1980 = 29345;
// Well below a millisecond.
constexpr double Tolerance = 1e-8;

using Cases = std::vector<std::pair<QString, TDateTime>>;

// Takes the parser as a plain function pointer so every format shares one loop, and names the text
// on failure.
void ExpectParsed(TDateTime (*parse)(const QString&), const Cases& cases) {
    for (const auto& [text, expected] : cases)
        EXPECT_NEAR(parse(text), expected, Tolerance) << '"' << text.toStdString() << '"';
}

}  // namespace

TEST(ServiceTimes, UtcAndLocalUseTheOffsetOfThatDay) {
    const ScopedTimeZone berlin("Europe/Berlin");
    // The last pair crosses the year: 23:30 UTC on 31 December is 00:30 local on 1 January.
    const std::vector<std::pair<TDateTime, TDateTime>> utcAndLocal = {
        {At(May4th2012, 10, 20, 30), At(May4th2012, 12, 20, 30)},  // summer time, +2
        {At(Jan15th2012, 10, 0, 0), At(Jan15th2012, 11, 0, 0)},    // winter time, +1
        {At(Jan1st2013 - 1, 23, 30, 0), At(Jan1st2013, 0, 30, 0)},
    };
    for (const auto& [utc, local] : utcAndLocal) {
        EXPECT_NEAR(UtcToLocal(utc), local, Tolerance) << utc;
        EXPECT_NEAR(LocalToUtc(local), utc, Tolerance) << local;
    }
    // 0, the parsers' failure value, passes through both conversions unchanged instead of gaining
    // an offset.
    EXPECT_EQ(UtcToLocal(0), 0);
    EXPECT_EQ(LocalToUtc(0), 0);
}

TEST(ServiceTimes, FacebookTimesAreUtc) {
    // A time with or without +0000 is UTC; a missing time, a one-digit second, month 13, 30
    // February, hour 25 or a stray non-digit gives 0.
    const Cases berlin = {
        {"2012-05-04T10:20:30", At(May4th2012, 12, 20, 30)},
        {"2012-05-04T10:20:30+0000", At(May4th2012, 12, 20, 30)},
        {"2012-01-15T10:00:00", At(Jan15th2012, 11, 0, 0)},
        {"2012-12-31T23:30:00", At(Jan1st2013, 0, 30, 0)},
        {"null", 0},
        {"", 0},
        {"2012-05-04", 0},
        {"2012-05-04T10:20:3", 0},
        {"2012-13-04T10:20:30", 0},
        {"2012-02-30T10:20:30", 0},
        {"2012-05-04T25:20:30", 0},
        {"20x2-05-04T10:20:30", 0},
        {"2012-05-04T10:2 :30", 0},
    };
    {
        const ScopedTimeZone zone("Europe/Berlin");
        ExpectParsed(ParseFacebookTime, berlin);
    }
    // Under UTC the same text keeps 10:20:30, showing the Berlin shift comes from the zone alone.
    const ScopedTimeZone zone("UTC");
    ExpectParsed(ParseFacebookTime, {{"2012-05-04T10:20:30", At(May4th2012, 10, 20, 30)}});
}

TEST(ServiceTimes, FacebookBirthdaysStayOnTheirCalendarDay) {
    // Month comes first, and the result is the bare day number with no zone shift. 29 February
    // 1980 is 65 days before 4 May 1980, so 29345 - 65 = 29280; 1981 has no such day.
    const Cases cases = {
        {"05/04/1980", May4th1980},
        {"12/31/1999", 36525},
        {"02/29/1980", 29280},
        {"02/29/1981", 0},
        {"13/04/1980", 0},
        {"ab/04/1980", 0},
        {"05/04", 0},  // friends who hide their year
        {"null", 0},
        {"", 0},
    };
    // The same numbers must hold in zones on both sides of UTC, so no offset may move a birthday
    // to another day.
    for (const char* zone : {"Europe/Berlin", "America/New_York", "UTC"}) {
        const ScopedTimeZone scoped(zone);
        SCOPED_TRACE(zone);
        ExpectParsed(ParseFacebookBirthday, cases);
    }
}

TEST(ServiceTimes, TwitterTimes) {
    const ScopedTimeZone berlin("Europe/Berlin");
    // The year comes last and the offset is applied before going local: 13:08:45 at -0700 is
    // 20:08:45 UTC, 22:08:45 in Berlin summer.
    ExpectParsed(ParseTwitterTime,
                 {
                     {"Wed Aug 27 13:08:45 +0000 2008", At(Aug27th2008, 15, 8, 45)},
                     {"Wed Aug 27 13:08:45 -0700 2008", At(Aug27th2008, 22, 8, 45)},
                     // Six words as well, but already in RFC 822 order.
                     {"Wed, 27 Aug 2008 13:08:45 +0000", At(Aug27th2008, 15, 8, 45)},
                     {"27 Aug 2008 13:08:45 +0000", At(Aug27th2008, 15, 8, 45)},
                     {"Wed Aug 32 13:08:45 +0000 2008", 0},
                     {"Wed Aug 27 13:08:45 +0000", 0},
                     {"", 0},
                 });
}

TEST(ServiceTimes, Rfc822Times) {
    const ScopedTimeZone berlin("Europe/Berlin");
    // The weekday is optional, the month is read in any case and two-digit years 12, 99 and 80
    // become 2012, 1999 and 1980. A missing time is midnight and a missing zone is UTC; named
    // zones count, as EST is -5 and pdt -7, and a trailing bracket is ignored. An offset with a
    // colon or with 60 minutes gives 0.
    ExpectParsed(ParseRfc822Time,
                 {
                     {"Fri, 04 May 2012 10:20:30 +0200", At(May4th2012, 10, 20, 30)},
                     {"04 May 2012 10:20:30 -0500", At(May4th2012, 17, 20, 30)},
                     {"  Fri,04 May 2012 10:20:30 +0200  ", At(May4th2012, 10, 20, 30)},
                     {"Friday, 4 may 2012 10:20:30 +0000", At(May4th2012, 12, 20, 30)},
                     {"Fri, 4 May 12 10:20 +0000", At(May4th2012, 12, 20, 0)},
                     {"Tue, 04 May 99 10:20:30 GMT", At(May4th1999, 12, 20, 30)},
                     {"4 May 80 00:00:00 +0000", At(May4th1980, 2, 0, 0)},
                     {"Sun, 06 Nov 1994 08:49:37 GMT", At(Nov6th1994, 9, 49, 37)},
                     {"Fri, 04 May 2012 10:20:30 +0000 (UTC)", At(May4th2012, 12, 20, 30)},
                     {"04 May 2012", At(May4th2012, 2, 0, 0)},
                     {"04 May 2012 10:20:30", At(May4th2012, 12, 20, 30)},
                     {"Fri, 04 May 2012 10:20:30 EST", At(May4th2012, 17, 20, 30)},
                     {"Fri, 04 May 2012 10:20:30 pdt", At(May4th2012, 19, 20, 30)},
                     {"Fri, 04 May 2012 10:20:30 Z", At(May4th2012, 12, 20, 30)},
                     {"Fri, 04 May 2012 23:30:00 -0100", At(May4th2012 + 1, 2, 30, 0)},
                     {"", 0},
                     {"hello", 0},
                     {"May 04 2012", 0},
                     {"04 May", 0},
                     {"32 May 2012 10:00:00 +0000", 0},
                     {"04 Foo 2012", 0},
                     {"04 May 20x2", 0},
                     {"04 May 2012 25:00:00 +0000", 0},
                     {"04 May 2012 10:00:00:00 +0000", 0},
                     {"04 May 2012 10:00:00 +02:00", 0},
                     {"04 May 2012 10:00:00 +0260", 0},
                 });
}

TEST(ServiceTimes, Iso8601Times) {
    const ScopedTimeZone berlin("Europe/Berlin");
    // A lower-case t or z, a blank for T and missing seconds are read; no zone means UTC.
    // Fractions of a second are dropped: 0.123 s is about 1.4e-6 days, far above the tolerance,
    // yet the expected value has none.
    ExpectParsed(ParseIso8601Time, {
                                       {"2012-05-04T10:20:30Z", At(May4th2012, 12, 20, 30)},
                                       {"2012-05-04T10:20:30+02:00", At(May4th2012, 10, 20, 30)},
                                       {"2012-05-04T10:20:30-0500", At(May4th2012, 17, 20, 30)},
                                       {"2012-05-04t10:20:30.123z", At(May4th2012, 12, 20, 30)},
                                       {" 2012-05-04 10:20 ", At(May4th2012, 12, 20, 0)},
                                       {"2012-01-15T10:00:00", At(Jan15th2012, 11, 0, 0)},
                                       {"2012-05-04", At(May4th2012, 2, 0, 0)},
                                       {"2012-05-04T23:30:00-01:00", At(May4th2012 + 1, 2, 30, 0)},
                                       {"", 0},
                                       {"2012-13-04T10:20:30Z", 0},
                                       {"2012-05-04T25:00:00Z", 0},
                                       {"2012-05-04T10:20:30+02:75", 0},
                                       {"Fri, 04 May 2012 10:20:30 +0200", 0},
                                       {"2012-05-04T10:20:30Z trailing", 0},
                                   });
}

TEST(ServiceTimes, EnexTimesAreUtc) {
    const ScopedTimeZone berlin("Europe/Berlin");
    // Only the compact UTC form is read and a date alone is midnight UTC. Unreadable minutes count
    // as 0 while the hour and second are kept, whereas a non-digit in the date fails the whole
    // text.
    ExpectParsed(ParseEnexTime, {
                                    {"20120504T102030Z", At(May4th2012, 12, 20, 30)},
                                    {"20120115T100000Z", At(Jan15th2012, 11, 0, 0)},
                                    {"20120504", At(May4th2012, 2, 0, 0)},  // no time: midnight
                                    {"20120504T10xx30Z", At(May4th2012, 12, 0, 30)},
                                    {"2012050xT102030Z", 0},  // day 0
                                    {"20121304T000000Z", 0},
                                    {"", 0},
                                });
}

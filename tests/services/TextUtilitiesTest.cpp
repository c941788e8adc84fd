/*
 * Table-driven checks of the text helpers: relative-time strings in several styles, shortened
 * counts, emoticon symbols, word-bounded shortening, line flattening, random text and one-pass
 * entity decoding. Each case goes through one helper and the exact output is compared. The time
 * tests fix the zone through ScopedTimeZone so day lengths and clock changes are known. The locale
 * test sets the default locale only around the date-time check and restores it before the other
 * styles.
 */
#include "TextUtilities.h"

#include "ScopedTimeZone.h"

#include <QLocale>
#include <QSet>

#include <gtest/gtest.h>

namespace {

constexpr double SecondsPerDay = 86400.0;
// 4 May 2012 12:00 local.
constexpr TDateTime Noon = 41033.5;

}  // namespace

TEST(TextUtilities, TimeAgoInWordsCompactAndTwoUnits) {
    const ScopedTimeZone utc("UTC");
    struct Case {
        qint64 secondsAgo;
        QString words, compact, twoUnits;
    };
    // The unit boundaries are a 30.4-day month (2628000 s) and a 365-day year. For 2627999 s the
    // count is 30 whole days, and the remaining 35999 s give 9h, so the result is "30d 9h".
    // TwoUnits writes "m" for both minutes and months, while Compact writes "M" for months.
    const std::vector<Case> cases = {
        {0, "1 second ago", "1s", "1s"},  // no distance counts as one second
        {1, "1 second ago", "1s", "1s"},
        {59, "59 seconds ago", "59s", "59s"},
        {60, "1 minute ago", "1m", "1m"},
        {61, "1 minute ago", "1m", "1m 1s"},
        {3599, "59 minutes ago", "59m", "59m 59s"},
        {3600, "1 hour ago", "1h", "1h"},
        {7260, "2 hours ago", "2h", "2h 1m"},
        {86399, "23 hours ago", "23h", "23h 59m"},
        {86400, "1 day ago", "1d", "1d"},
        {90061, "1 day ago", "1d", "1d 1h"},
        {2627999, "30 days ago", "30d", "30d 9h"},
        {2628000, "1 month ago", "1M", "1m"},
        {2628000 + 86400, "1 month ago", "1M", "1m 1d"},
        {31535999, "11 months ago", "11M", "11m 30d"},
        {31536000, "1 year ago", "1y", "1y"},
        {31536000 + 86400, "1 year ago", "1y", "1y"},  // the months between are 0
        {2 * 31536000 + 3 * 2628000 + 5, "2 years ago", "2y", "2y 3m"},
    };
    for (const Case& c : cases) {
        for (const int direction : {-1, 1}) {  // a time ahead counts the same
            // The loop's minus sign puts the time before Noon. The plus sign gives a time after
            // it, and both must give the same text.
            const TDateTime time = Noon + direction * c.secondsAgo / SecondsPerDay;
            EXPECT_EQ(TimeAgo(TimeAgoStyle::Words, time, Noon), c.words) << c.secondsAgo;
            EXPECT_EQ(TimeAgo(TimeAgoStyle::Compact, time, Noon), c.compact) << c.secondsAgo;
            EXPECT_EQ(TimeAgo(TimeAgoStyle::TwoUnits, time, Noon), c.twoUnits) << c.secondsAgo;
        }
    }
}

TEST(TextUtilities, TimeAgoCountsRealSecondsAcrossAClockChange) {
    const ScopedTimeZone berlin("Europe/Berlin");
    // 25 March 2012: the clocks went from 02:00 to 03:00, so 01:30 to 03:30 is one hour.
    const TDateTime before = 40993 + 1.5 / 24, after = 40993 + 3.5 / 24;
    EXPECT_EQ(TimeAgo(TimeAgoStyle::Words, before, after), "1 hour ago");
    EXPECT_EQ(TimeAgo(TimeAgoStyle::TwoUnits, before, after), "1h");
}

TEST(TextUtilities, TimeAgoAsLocaleDateTimeOtherStylesAndUnsetTimes) {
    const ScopedTimeZone utc("UTC");
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The date-time style follows the default QLocale's short format. An EXPECT failure does not
    // return, so the restore on the next line still runs.
    EXPECT_EQ(TimeAgo(TimeAgoStyle::DateTime, 41033 + 14.5 / 24, Noon), "5/4/12 2:30 PM");
    QLocale::setDefault(previous);
    // Style values outside the enum give an empty string. A time of 0 counts as unset and also
    // gives an empty string.
    EXPECT_EQ(TimeAgo(static_cast<TimeAgoStyle>(4), Noon - 1, Noon), "");
    EXPECT_EQ(TimeAgo(static_cast<TimeAgoStyle>(-1), Noon - 1, Noon), "");
    EXPECT_EQ(TimeAgo(TimeAgoStyle::Words, 0, Noon), "");
}

TEST(TextUtilities, ShortCounts) {
    // Counts from 100000 up are divided by 1000 and cut down to a whole number with "k", for
    // example 1500000 gives 1500k. From 100000000 up the divisor is a million, so 2147483647 gives
    // 2147m. Negative counts are left as they are.
    const std::vector<std::pair<qint64, QString>> cases = {
        {0, "0"},           {999, "999"},         {99999, "99999"},    {100000, "100k"},
        {1500000, "1500k"}, {99999999, "99999k"}, {100000000, "100m"}, {2147483647, "2147m"},
        {-5, "-5"},
    };
    for (const auto& [count, text] : cases) EXPECT_EQ(ShortCount(count), text) << count;
}

TEST(TextUtilities, EmoticonsBecomeSymbols) {
    const QString heart = QString::fromUtf8("\xE2\x99\xA5"),
                  smile = QString::fromUtf8("\xE2\x98\xBA"),
                  frown = QString::fromUtf8("\xE2\x98\xB9");
    // A face is replaced even when letters touch it ("a:-)b"). A colon followed by a blank, or a
    // bracket with no face before it, stays unchanged.
    const std::vector<std::pair<QString, QString>> cases = {
        {"I <3 you", "I " + heart + " you"},
        {"<3<3", heart + heart},
        {":-) :) :] =)", smile + " " + smile + " " + smile + " " + smile},
        {":-( :( :[ =(", frown + " " + frown + " " + frown + " " + frown},
        {"a:-)b", "a" + smile + "b"},
        {"no faces: here (really)", "no faces: here (really)"},
        {"", ""},
    };
    for (const auto& [text, replaced] : cases)
        EXPECT_EQ(ReplaceEmoticons(text), replaced) << text.toStdString();
}

TEST(TextUtilities, ShortenByWholeWords) {
    struct Case {
        QString text;
        qsizetype limit;
        QString shortened;
    };
    // Line breaks and runs of blanks collapse to one space before the limit is applied. So "a  b"
    // with limit 3 becomes "a b", three characters, and is not cut.
    const std::vector<Case> cases = {
        {"Hello what there", 10, "Hello what..."},  // 5 + 1 + 4 fits, one more word does not
        {"Hello what", 10, "Hello what"},
        {"Ninechars", 10, "Ninechars"},
        {"Tenletters", 10, "..."},  // a first word longer than the limit minus one
        {"Hello\r\nwhat\rthere\nnow", 100, "Hello what there now"},
        {"a    b", 100, "a b"},  // three blanks to one, then two to one
        {"a  b", 3, "a b"},
        {"", 10, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortenByWords(c.text, c.limit, "..."), c.shortened) << c.text.toStdString();
}

TEST(TextUtilities, FlattenLine) {
    // Each "&" is doubled, and each line break of any kind (CRLF, CR or LF) becomes a single
    // space. So two CRLF pairs give two spaces.
    const std::vector<std::pair<QString, QString>> cases = {
        {"Tom & Jerry\r\nline2\rline3\nend", "Tom && Jerry line2 line3 end"},
        {"&&", "&&&&"},
        {"\r\n\r\n", "  "},
        {"", ""},
    };
    for (const auto& [text, flat] : cases) EXPECT_EQ(FlattenLine(text), flat) << text.toStdString();
}

TEST(TextUtilities, RandomTextsDrawFromTheAlphabet) {
    const QString letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QSet<QString> seen;
    for (int i = 0; i < 20; ++i) {
        const QString state = RandomText(32, letters);
        EXPECT_EQ(state.size(), 32);
        for (const QChar c : state) EXPECT_TRUE(letters.contains(c)) << state.toStdString();
        seen.insert(state);
    }
    // With 52 letters and 32 places a repeat among 20 draws is practically impossible, so any
    // duplicate points to a bad generator.
    EXPECT_EQ(seen.size(), 20);
    // Uniform: with 4000 draws from two letters each count stays far within 1800..2200
    // (more than 6 standard deviations).
    const QString coin = RandomText(4000, "ab");
    EXPECT_GT(coin.count(QLatin1Char('a')), 1800);
    EXPECT_GT(coin.count(QLatin1Char('b')), 1800);
    // A one-letter alphabet can only repeat that letter. A zero length or an empty alphabet gives
    // an empty string instead of failing.
    EXPECT_EQ(RandomText(5, "x"), "xxxxx");
    EXPECT_EQ(RandomText(0, letters), "");
    EXPECT_EQ(RandomText(5, ""), "");
}

TEST(TextUtilities, EntitiesDecodedInOnePass) {
    // The output of one decoding is never decoded again, so "&amp;lt;" stops at "&lt;". The named
    // entities shown are amp, lt, gt, nbsp and quot, and "&egrave;" is left as it is. A numeric
    // reference needs decimal digits and a closing semicolon, may have leading zeros, and must
    // give a valid code point. Zero, a surrogate, 1114112 (one past the top code point) and a
    // number too large for any integer stay as text.
    const std::vector<std::pair<QString, QString>> cases = {
        {"Caf&#233; &amp; cr&egrave;me", QString::fromUtf8("Caf\xC3\xA9 & cr&egrave;me")},
        {"&lt;b&gt;bold&lt;/b&gt;", "<b>bold</b>"},
        {"a&nbsp;b", "a b"},
        {"&quot;hi&quot;", "\"hi\""},
        {"&amp;lt;", "&lt;"},
        {"&#65;&#066;", "AB"},
        {"&#128512;", QString::fromUtf8("\xF0\x9F\x98\x80")},
        {"&#65", "&#65"},
        {"&#;", "&#;"},
        {"&#0;", "&#0;"},
        {"&#55357;", "&#55357;"},  // a lone surrogate is no character
        {"&#1114112;", "&#1114112;"},
        {"&#99999999999999999999;", "&#99999999999999999999;"},
        {"AT&T &", "AT&T &"},
        {"", ""},
    };
    for (const auto& [text, decoded] : cases)
        EXPECT_EQ(DecodeEntities(text), decoded) << text.toStdString();
}

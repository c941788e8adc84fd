// The geometry and the turn order of the text subframes: card grids, tweets, birthdays, trend and
// RSS rows, with real fonts.
#include "BirthdayLayouts.h"
#include "CardGrid.h"
#include "FittedLabelHeight.h"
#include "RssRows.h"
#include "TrendLabels.h"
#include "TweetLayouts.h"

#include "PictureCache.h"
#include "TempProfile.h"
#include "TestStore.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Every field carries the name, so any field seen in a layout tells which tweet it came from.
TTwitterTweet Tweet(const QString& name) {
    TTwitterTweet tweet;
    tweet.text = "text of " + name;
    tweet.user.screen_name = name;
    tweet.author_text = "by " + name;
    tweet.info_text = "info " + name;
    return tweet;
}

TFacebookFriend Friend(const QString& name, QDate birthday) {
    TFacebookFriend f;
    f.first_name = name;
    // A friend without a valid birthday is stored with 0.
    f.birthday = birthday.isValid() ? ToTDateTime(QDateTime(birthday, QTime(0, 0))) : 0;
    return f;
}

// Names in result order, so a whole ordering compares as one list.
QStringList Names(const QList<ComingBirthday>& birthdays) {
    QStringList names;
    for (const ComingBirthday& b : birthdays) names << b.friend_.first_name;
    return names;
}

}  // namespace

TEST(CardGrid, CellsFollowTheGridFormula) {
    struct Case {
        const char* name;
        QRect frame;
        CardShape shape;
        bool byRows;
        int cells;
        QPoint first, second, last;
    };
    // Expected cells include this offset: in the first case the margins 28 and 38 become (128,
    // 88).
    const QPoint offset(100, 50);  // a virtual screen starting at (-100, -50)
    // Margins are half the space left over: (500 - 2 * 222) / 2 = 28 and (300 - 2 * 112) / 2 = 38.
    // At full HD, (1920 - 5 * 324) / 2 = 150 plus frame left 10 and offset 100 gives 260. For
    // birthdays, (400 - 2 * 185) / 2 = 15 plus 100 gives 115 and (200 - 3 * 65) / 2 = 2 plus 50
    // gives 52; the last cell is one column and two rows further.
    const Case cases[] = {
        // (500 - 2) / 222 = 2 columns, (300 - 2) / 112 = 2 rows; margins 28 and 38.
        {"small tweets, 500 wide",
         {0, 0, 500, 300},
         TweetCardShape(0),
         false,
         4,
         {128, 88},
         {128, 200},
         {350, 200}},
        {"the same row by row",
         {0, 0, 500, 300},
         TweetCardShape(0),
         true,
         4,
         {128, 88},
         {350, 88},
         {350, 200}},
        // 1920 x 1080 with large cards: 5 columns of 324, 6 rows of 164; margins 150 and 48.
        {"large tweets, full HD",
         {10, 20, 1920, 1080},
         TweetCardShape(1),
         false,
         30,
         {260, 118},
         {260, 118 + 164},
         {260 + 4 * 324, 118 + 5 * 164}},
        // Birthdays 180 x 60, gap 5: (400 - 5) / 185 = 2 columns, (200 - 5) / 65 = 3 rows.
        {"small birthdays",
         {0, 0, 400, 200},
         BirthdayCardShape(0),
         false,
         6,
         {115, 52},
         {115, 117},
         {300, 182}},
        {"too narrow for one card", {0, 0, 221, 400}, TweetCardShape(0), false, 0, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<QPoint> cells = CardGridCells(c.frame, offset, c.shape, c.byRows);
        ASSERT_EQ(cells.size(), c.cells);
        // The empty case has no cells to index, and its count of 0 is already checked above.
        if (cells.isEmpty()) continue;
        EXPECT_EQ(cells.first(), c.first);
        // The second cell shows the order: column order puts it below the first, row order beside
        // it.
        EXPECT_EQ(cells[1], c.second);
        EXPECT_EQ(cells.last(), c.last);
    }
}

TEST(TweetLayouts, TweetsRepeatInTurnWhenCellsOutnumberThem) {
    TTwitterTweets tweets{Tweet("a"), Tweet("b"), Tweet("c")};
    TweetLayoutInput input;
    // (340 - 2) / 112 = 3 rows, so 6 cells for 3 tweets.
    input.frame = QRect(0, 0, 500, 340);  // 2 columns of 3 rows
    const QList<TImageLayout> layouts = LayOutTweets(tweets, input);
    ASSERT_EQ(layouts.size(), 6);
    QStringList shown;
    for (const TImageLayout& layout : layouts) {
        EXPECT_EQ(layout.kind, LayoutKind::TweetCard);
        shown << layout.tweetInfo.tweet.user.screen_name;
    }
    EXPECT_EQ(shown, QStringList({"a", "b", "c", "a", "b", "c"}));
    // Author text, a blank line, then info text, joined with CR LF.
    EXPECT_EQ(layouts[1].caption, "by b\r\n\r\ninfo b");
    EXPECT_EQ(layouts[0].tweetInfo.backgroundColour, 0x000000u);
    EXPECT_EQ(layouts[0].tweetInfo.nameColour, 0x05BA78u);  // 78BA05 as 0x00BBGGRR
    EXPECT_EQ(layouts[0].tweetInfo.dateColour, 0x818080u);
    EXPECT_EQ(layouts[0].tweetInfo.opacity, 220);
    // Every tweet was shown, so the next subframe starts the round again.
    EXPECT_TRUE(tweets[0].shown && tweets[1].shown && tweets[2].shown);
}

// The service sends a tweet's text with "<", ">" and "&" escaped: they are read back before the
// emoticons are looked for, so an escaped heart is a heart too.
TEST(TweetLayouts, TheCardShowsTheTextWithEntitiesDecodedThenEmoticons) {
    // Decoded "&amp;&lt;" gives "&<", which is no emoticon and stays; ">:(" gives ">" followed by
    // a frown, the emoticon being only ":(".
    const struct {
        QString text;
        QString shown;
    } cases[] = {
        {"&lt;3 you", "\u2665 you"},
        {"a &amp;&lt; b :)", "a &< b \u263A"},
        {"<3 &gt;:(", "\u2665 >\u2639"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        TTwitterTweets tweets{Tweet("a")};
        tweets[0].text = c.text;
        TweetLayoutInput input;
        input.frame = QRect(0, 0, 500, 340);
        const QList<TImageLayout> layouts = LayOutTweets(tweets, input);
        // Stops before layouts[0] is read from an empty list.
        ASSERT_FALSE(layouts.isEmpty());
        EXPECT_EQ(layouts[0].tweetInfo.displayText, c.shown);
    }
}

// From 10 March 2026 the birthdays are yesterday (-1 or 364), today 0, tomorrow 1, April 41, 5
// January 2027 at 301 and 28 February 2027 at 355 days.
TEST(BirthdayOrder, ComingBirthdaysFirstThenThePassedOnes) {
    const QDate today(2026, 3, 10);
    const TFacebookFriends friends{
        Friend("earlier", QDate(1990, 1, 5)), Friend("yesterday", QDate(1980, 3, 9)),
        Friend("today", QDate(2000, 3, 10)),  Friend("tomorrow", QDate(1995, 3, 11)),
        Friend("april", QDate(1970, 4, 20)),  Friend("leap", QDate(1992, 2, 29)),
        Friend("no birthday", QDate()),
    };
    struct Case {
        bool showYesterday;
        QStringList order;
    };
    // Sorted by day count: with yesterday shown it leads at -1; otherwise it is a year away and
    // falls after "earlier". The friend without a birthday is in neither list.
    const Case cases[] = {
        {true, {"yesterday", "today", "tomorrow", "april", "earlier", "leap"}},
        {false, {"today", "tomorrow", "april", "earlier", "yesterday", "leap"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.showYesterday);
        const QList<ComingBirthday> ordered = OrderBirthdays(friends, today, c.showYesterday);
        EXPECT_EQ(Names(ordered), c.order);
    }

    // The day count runs from today to the birthday shown; the age is the one reached then.
    struct Count {
        const char* name;
        bool showYesterday;
        int days, age;
        QDate date;
    };
    // Ages are the birth year subtracted from the year of the date shown: 2026 - 1980 = 46
    // yesterday, but 2027 - 1980 = 47 once that birthday moves to next year.
    const Count counts[] = {
        {"yesterday", true, -1, 46, QDate(2026, 3, 9)},
        {"yesterday", false, 364, 47, QDate(2027, 3, 9)},
        {"today", false, 0, 26, QDate(2026, 3, 10)},
        {"tomorrow", true, 1, 31, QDate(2026, 3, 11)},
        {"april", true, 41, 56, QDate(2026, 4, 20)},
        {"leap", true, 355, 35, QDate(2027, 2, 28)},  // 2027 has no 29 February
    };
    for (const Count& c : counts) {
        SCOPED_TRACE(c.name);
        const QList<ComingBirthday> ordered = OrderBirthdays(friends, today, c.showYesterday);
        const auto found = std::find_if(ordered.begin(), ordered.end(), [&](const auto& b) {
            return b.friend_.first_name == c.name;
        });
        ASSERT_NE(found, ordered.end());
        EXPECT_EQ(found->dayCount, c.days);
        EXPECT_EQ(found->age, c.age);
        EXPECT_EQ(found->date, c.date);
    }
}

TEST(BirthdayOrder, TheLeapDayStaysInLeapYearsAndYesterdayCrossesTheNewYear) {
    const TFacebookFriends friends{Friend("leap", QDate(2000, 2, 29)),
                                   Friend("new year's eve", QDate(2001, 12, 31))};
    const QList<ComingBirthday> leapYear = OrderBirthdays(friends, QDate(2028, 2, 1), true);
    // 2028 is a leap year, so 29 February is kept as it is.
    EXPECT_EQ(leapYear[0].date, QDate(2028, 2, 29));
    const QList<ComingBirthday> newYear = OrderBirthdays(friends, QDate(2027, 1, 1), true);
    ASSERT_EQ(Names(newYear), QStringList({"leap", "new year's eve"}));
    // Yesterday of 1 January 2027 is 31 December 2026, so the age counts to 2026: 2026 - 2001 =
    // 25.
    EXPECT_EQ(newYear[1].dayCount, -1);
    EXPECT_EQ(newYear[1].age, 25);
}

TEST(BirthdayOrder, CardTextsSayWhatTheDayCountMeans) {
    // "<#years>" and "<#days>" are filled in; the second text is the past-tense age.
    const BirthdayTexts texts{"Turns <#years>", "Turned <#years>", "Yesterday",
                              "Today",          "Tomorrow",        "In <#days> days"};
    struct Case {
        int days;
        const char* age;
        const char* day;
    };
    // A count of -1 takes the past-tense age, and -1, 0 and 1 take their fixed words; other counts
    // fill the days text.
    const Case cases[] = {{-1, "Turned 30", "Yesterday"},
                          {0, "Turns 30", "Today"},
                          {1, "Turns 30", "Tomorrow"},
                          {12, "Turns 30", "In 12 days"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        const auto [age, day] = BirthdayCardTexts(texts, c.days, 30);
        EXPECT_EQ(age, c.age);
        EXPECT_EQ(day, c.day);
    }
}

TEST(BirthdayLayouts, AMonthHeaderOpensEachMonthAndTheCycleStartsAgain) {
    const QDate today(2026, 3, 1);
    const TFacebookFriends friends{Friend("m1", QDate(1990, 3, 5)), Friend("m2", QDate(1991, 3, 7)),
                                   Friend("a1", QDate(1992, 4, 2))};
    BirthdayLayoutInput input;
    // (460 - 5) / 65 = 7 rows, and (190 - 5) / 185 = 1 column.
    input.frame = QRect(0, 0, 190, 460);  // one column of 7 small cards
    // Names are looked up by month number, so March shows "month 3".
    for (int m = 1; m <= 12; ++m) input.monthNames << QString("month %1").arg(m);
    input.texts = {"<#years>", "was <#years>", "y", "t", "o", "<#days> d"};
    const QList<TImageLayout> layouts =
        LayOutBirthdays(OrderBirthdays(friends, today, true), input);
    QStringList shown;
    for (const TImageLayout& layout : layouts)
        shown << (layout.kind == LayoutKind::TextBlock ? layout.textBlockInfo.text
                                                       : layout.birthdayInfo.name);
    // Two headers and three cards take 5 of 7 cells; the last two start the cycle again with the
    // March header and m1.
    EXPECT_EQ(shown, QStringList({"month 3", "m1", "m2", "month 4", "a1", "month 3", "m1"}));
    EXPECT_EQ(layouts[1].birthdayInfo.ageText, "36");
    // From 1 March to 5 March is 4 days; 2026 - 1990 = 36 years.
    EXPECT_EQ(layouts[1].birthdayInfo.dayText, "4 d");
    EXPECT_EQ(layouts[1].birthdayInfo.dayOfMonth, 5);
    EXPECT_EQ(layouts[0].textBlockInfo.fontHeight, 80);
    EXPECT_EQ(layouts[0].textBlockInfo.textColour, input.settings.dateColour);
    // A header takes one cell step, the same 65 as a card.
    EXPECT_EQ(layouts[1].top - layouts[0].top, 65);
}

TEST(FittedLabelHeight, TheLargestHeightAtWhichTheTextFitsTheWidth) {
    QFont font("DejaVu Sans");
    const QString text = "A trend of some length";
    // A 200-pixel width with the row height of 100 as the limit.
    const int fitted = FittedLabelHeight(text, font, 200, 100);
    ASSERT_GT(fitted, 1);
    ASSERT_LT(fitted, 100);
    // Measures the text at a given pixel size, to check both sides of the fitted height.
    const auto width = [&](int height) {
        QFont sized = font;
        sized.setPixelSize(height);
        return QFontMetrics(sized).horizontalAdvance(text);
    };
    EXPECT_LE(width(fitted), 200);
    EXPECT_GT(width(fitted + 1), 200);
    EXPECT_EQ(FittedLabelHeight(text, font, 2000, 30), 30);  // the row height bounds it
    EXPECT_EQ(FittedLabelHeight(text, font, 1, 30), 0);      // too wide even at 1: invisible
}

TEST(TrendLabels, TheLocationComesFirstInARowAQuarterTaller) {
    const QList<TTwitterTrendsTrend> trends{
        {"#one", "q1", "http://t/1"}, {"#two", "q2", "http://t/2"}, {"#three", "q3", "http://t/3"}};
    // Offset (10, 0) shifts every label right by 10.
    TrendLabelInput input{{}, true, "Rome", QRect(0, 0, 400, 425), QPoint(10, 0)};
    const QList<PlannedLabel> labels = LayOutTrends(trends, input);
    ASSERT_EQ(labels.size(), 4);
    // s = 425 / 4.25 = 100: the name takes 100, the rows start at 125.
    EXPECT_EQ(labels[0].label.text, "Rome");
    EXPECT_TRUE(labels[0].label.font.bold());
    EXPECT_EQ(labels[0].label.rect, QRect(10, 0, 400, 100));
    // The first trend row starts at 100 + 25 = 125, and rows follow 100 apart.
    EXPECT_EQ(labels[1].label.rect, QRect(10, 125, 400, 100));
    EXPECT_EQ(labels[3].label.rect, QRect(10, 325, 400, 100));
    EXPECT_EQ(labels[2].label.link, "http://t/2");
    EXPECT_EQ(labels[2].record.trend.name, "#two");

    // Without the name, 425 is split into 3 rows.
    input.showTrendName = false;
    const QList<PlannedLabel> plain = LayOutTrends(trends, input);
    ASSERT_EQ(plain.size(), 3);
    // Row 1 starts at 141.67, shown as 142, with a height of 141.
    EXPECT_EQ(plain[1].label.rect, QRect(10, 142, 400, 141));  // s = 141.67
}

TEST(RssRows, RowsTakeItemsInTurnWithTheirPicturesAndCutDescriptions) {
    QTemporaryDir images;
    ASSERT_TRUE(images.isValid());
    const QString folder = images.path() + "/";
    // The picture is saved under the MD5 name of its URL plus ".jpg", where the layout looks in
    // imagesFolder.
    const QString pictureName = MD5Name("http://feed/p.jpg");
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(folder + pictureName + ".jpg"));

    TRSSItem withPicture;
    withPicture.title = "Pictured";
    withPicture.description = "<p>short</p>";
    withPicture.text = "short";
    withPicture.link = "http://feed/1";
    // The first name has no file, so only the second ends up in box.files.
    withPicture.imagesMD5 = {MD5Name("http://feed/missing.jpg"), pictureName};
    TRSSItem plain;
    plain.title = "Plain";
    // "&&" is shown as a single "&".
    plain.title_flat = "Plain && simple";
    plain.link = "http://feed/2";
    TRSSItem described;
    // No title, so this item's row holds only its cut description.
    described.text = "one two three four five six seven eight nine ten eleven";
    TRSSItems items{withPicture, plain, described};

    RssRowInput input;
    input.frame = QRect(0, 0, 80, 300);  // descriptions cut from 10 characters on
    input.settings.maximumItems = RssSettings::AllItems;
    input.imagesFolder = folder;
    const RssRows rows = LayOutRssRows(items, input);
    // b = 4, three rows of (300 - 8) / 3 = 97.33.
    EXPECT_EQ(RssRowGap(QSize(80, 300)), 4);
    // Two labels for the pictured item, one for the lone title and one for the description.
    ASSERT_EQ(rows.labels.size(), 4);
    ASSERT_EQ(rows.pictures.size(), 1);
    const PlannedLabel& title = rows.labels[0];
    EXPECT_EQ(title.label.rect, QRect(0 + 20 + 4, 0, 80 - 20 - 4, 49));  // p = 25% of 80
    EXPECT_TRUE(title.label.font.bold());
    EXPECT_FALSE(title.toBack);
    EXPECT_EQ(title.label.alignment & Qt::AlignVertical_Mask, Qt::AlignBottom);
    // The title takes the top 49 of the 97-high row, and the description label covers the whole
    // row behind it.
    EXPECT_EQ(rows.labels[1].label.rect, QRect(24, 49, 56, 97));
    EXPECT_TRUE(rows.labels[1].toBack);
    const TRSSPhotoInfo& box = rows.pictures[0].rssPhotoInfo;
    // The picture takes 25% of 80 = 20; labels start after it and the gap, at 24, with width 56.
    EXPECT_EQ(QRect(box.left, box.top, box.width, box.height), QRect(0, 0, 20, 97));
    EXPECT_EQ(box.files, QStringList({folder + pictureName + ".jpg"}));
    // Without a picture the labels take the frame's width less the gap, and a lone title the
    // whole row.
    EXPECT_EQ(rows.labels[2].label.rect, QRect(4, 101, 76, 97));
    EXPECT_EQ(rows.labels[2].label.text, "Plain & simple");
    EXPECT_EQ(rows.labels[3].label.text, "one two three...");
    // Rows start one height plus gap apart: 97.33 + 4 = 101.33 gives 101, and twice that, 202.67,
    // gives 203.
    EXPECT_EQ(rows.labels[3].label.rect.top(), 203);

    // A fixed number of rows goes on in turn through the items, around and again.
    input.settings.maximumItems = 4;
    const RssRows next = LayOutRssRows(items, input);
    QStringList links;
    // Labels with toBack false, one per titled row; the third item's row adds none.
    for (const PlannedLabel& label : next.labels)
        if (!label.toBack) links << label.record.rssItem.link;
    EXPECT_EQ(links, QStringList({"http://feed/1", "http://feed/2", "http://feed/1"}));
    // With 4 rows, items 1, 2, 3, 1 are shown.
    EXPECT_EQ(next.pictures.size(), 2);  // the pictured item comes twice in four rows
}

// Text longer than the limit is cut at the first blank at or after that index, and "..." is
// appended.
TEST(RssRows, DescriptionsAreCutAtTheFirstBlankAfterTheLimit) {
    EXPECT_EQ(CutDescription("short", 10), "short");
    EXPECT_EQ(CutDescription("exactly ten", 11), "exactly ten");
    // Blank at index 10, the first at or after 5.
    EXPECT_EQ(CutDescription("abcdefghij klm nop", 5), "abcdefghij...");
    EXPECT_EQ(CutDescription("no blanks at all after", 20), "no blanks at all after");
    // The blank at index 4 itself counts.
    EXPECT_EQ(CutDescription("word word word", 4), "word...");
}

TEST(TextSettings, DefaultsAndStoredValuesOfEachKey) {
    TempProfile profile;
    TSafeRegistry absent;
    // Read from an empty store, every value keeps its default.
    const TweetSettings tweetDefaults = ReadTweetSettings(absent);
    EXPECT_EQ(tweetDefaults.backgroundColour, ColorFromHex("000000"));
    EXPECT_EQ(tweetDefaults.tweetColour, 0xFFFFFFu);
    EXPECT_EQ(tweetDefaults.fontName, "tahoma");
    const BirthdaySettings birthdayDefaults = ReadBirthdaySettings(absent);
    EXPECT_EQ(birthdayDefaults.backgroundColour, 0x603902u);  // "023960"
    EXPECT_EQ(birthdayDefaults.infoColour, 0xC29F73u);        // "739FC2"
    EXPECT_TRUE(birthdayDefaults.showYesterday);
    EXPECT_EQ(birthdayDefaults.opacity, 220);
    EXPECT_EQ(ReadRssSettings(absent).maximumItems, 4);
    EXPECT_TRUE(ReadShowTrendName(absent));

    // An opacity of 300 is read back clamped to 255.
    TSafeRegistry tweets = TestStore::Write("SubFrames\\{T}\\7", {{"Layout", 1},
                                                                  {"fontName", "DejaVu Sans"},
                                                                  {"NameColor", 0x123456},
                                                                  {"tweetOpacity", 300},
                                                                  {"horizontalOrder", true},
                                                                  {"Banner", true}});
    const TweetSettings t = ReadTweetSettings(tweets);
    EXPECT_EQ(t.layout, 1);
    EXPECT_EQ(t.fontName, "dejavu sans") << "card fonts are lower-cased";
    EXPECT_EQ(t.nameColour, 0x123456u);
    EXPECT_EQ(t.tweetOpacity, 255) << "levels stay within 0..255";
    EXPECT_TRUE(t.horizontalOrder && t.banner);
    EXPECT_EQ(t.dateColour, ColorFromHex("808081")) << "absent values keep their defaults";

    TSafeRegistry rss =
        TestStore::Write("SubFrames\\{R}\\5",
                         {{"rssMaximumItems", 0}, {"rssPhotos", false}, {"rssPhototsPercent", 40}});
    const RssSettings r = ReadRssSettings(rss);
    // 0 items is read back as 1.
    EXPECT_EQ(r.maximumItems, 1);
    EXPECT_FALSE(r.photos);
    EXPECT_EQ(r.photosPercent, 40);

    TSafeRegistry texts = TestStore::Write("SubFrames\\{R}\\5\\GeneralTexts",
                                           {{"alignment", 2}, {"fontName", "Serif"}});
    const LabelSettings l = ReadLabelSettings(texts);
    EXPECT_EQ(l.alignment, 2);
    EXPECT_EQ(l.fontName, "Serif");
    // The stored alignment 2 gives horizontal centring, with the given vertical part kept.
    EXPECT_EQ(LabelAlignment(l, Qt::AlignTop), int(Qt::AlignHCenter | Qt::AlignTop));
}

/*
 * Drives the Pinterest source end to end against a fake web service. The fixture points the
 * Pinterest base address at the fake through an environment variable and hands each due Pinterest
 * entry to the real fetch. Each test queues canned feeds and pictures and calls Refresh. It then
 * checks the entry's pins, its problem text, the cache file written for the source, and the
 * pictures stored in the picture folder. Separate tests cover the pure pin ordering, the page
 * lookup that reads pinner and board from meta tags, and how a path becomes a feed address.
 */
#include "PinterestSource.h"

#include "CacheFiles.h"
#include "FeedFixture.h"
#include "PictureCache.h"
#include "PinterestAddress.h"
#include "PinterestLookup.h"
#include "QtPrinters.h"
#include "ScopedEnvironment.h"
#include "SourceCaches.h"
#include "TestPictures.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// Wraps the given items in a minimal RSS 2.0 channel, so each test writes only its items.
QByteArray Feed(const QByteArray& items) {
    return "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel>" + items + "</channel></rss>";
}

// Builds one item whose description holds a linked picture followed by a caption paragraph and a
// byline paragraph. A pubDate element is added only when a date is passed.
QByteArray Pin(const QString& title, const QString& picture, const char* pubDate = nullptr) {
    QByteArray pin = "<item><title>" + title.toUtf8() + "</title>";
    if (pubDate) pin += "<pubDate>" + QByteArray(pubDate) + "</pubDate>";
    const QString description = QStringLiteral(
                                    "<p><a href=\"http://example.org/pin\"><img src=\"%1\"></a></p>"
                                    "<p> Caption </p><p>by someone</p>")
                                    .arg(picture);
    // The HTML is escaped because it travels as text inside the XML description element, as real
    // feeds carry it.
    return pin + "<description>" + description.toHtmlEscaped().toUtf8() + "</description></item>";
}

// Reduces pins to their titles, so order and membership compare in one assertion.
QStringList Titles(const TPinterestRSSItems& pins) {
    QStringList titles;
    for (const TPinterestRSSItem& pin : pins) titles << pin.title;
    return titles;
}

class PinterestSourceTest : public testing::Test {
protected:
    // Sets the environment variable to the fake's root address, so every feed address and lookup
    // the source builds goes to the fake.
    PinterestSourceTest() : address("TILEVISTA_PINTEREST_ADDRESS", f.web.Address("/").toUtf8()) {
        // Routes each due Pinterest entry to the real fetch, which passes its results to the
        // fixture's hand-over.
        f.scheduler.SetFetchStarter(PinterestSource,
                                    [this](TDataSourceList& entry, DataModuleAccess& dm) {
                                        StartPinterestFetch(entry, dm, f.HandOver());
                                    });
    }

    // The cache path for the fixture's single source key, the same file the fetch writes after a
    // successful read.
    QString CacheFile() const {
        return SourceCacheFile(PinterestSource, QLatin1String(FeedFixture::SourceKey), {},
                               f.Folders());
    }

    FeedFixture f;
    ScopedEnvironment address;
};

TEST_F(PinterestSourceTest, ReadsTheFeedsOfUsersAndBoardsWithTheLargerPictures) {
    // A one-segment path names a user and is read from feed.rss; a two-segment path names a board
    // and is read from rss.
    f.web.Answer("/anna/feed.rss",
                 {.body = Feed(Pin("Anna's pin", f.web.Address("/pins/one_B.jpg")))});
    // The second item has no picture in its description, so it must still come through with empty
    // picture fields.
    f.web.Answer("/anna/cats/rss",
                 {.body = Feed(Pin("A cat", f.web.Address("/pins/two_b.Jpg")) +
                               "<item><title>No picture</title><description>words</description>"
                               "</item>")});
    // Only the _c variants are answered. The source rewrites the one-letter suffix before the
    // extension to c whatever its case (B and b both become c), while the extension keeps its
    // case, so Jpg stays Jpg.
    f.web.Answer("/pins/one_c.jpg", {.body = EncodedPicture("JPEG", 8)});
    f.web.Answer("/pins/two_c.Jpg", {.body = EncodedPicture("JPEG", 9)});
    // The blank entry between the commas is trimmed and skipped, so only two feeds are requested.
    f.AddSource(PinterestSource, {{"pathsOrder", QStringLiteral("anna, ,anna/cats")}});

    ASSERT_TRUE(f.Refresh());
    const TPinterestRSSItems& pins = f.Entry().pinterestItems;
    // Pins keep the order of the paths, then the order of items within each feed.
    ASSERT_EQ(Titles(pins), (QStringList{"Anna's pin", "A cat", "No picture"}));
    EXPECT_EQ(pins[0].path, "anna");
    EXPECT_EQ(pins[0].image_url, f.web.Address("/pins/one_c.jpg"));
    EXPECT_EQ(pins[0].cache_name, MD5Name(pins[0].image_url));
    // The caption and byline paragraphs become two trimmed lines joined by CR LF; the linked
    // picture contributes nothing to the text.
    EXPECT_EQ(pins[0].text, "Caption\r\nby someone");
    EXPECT_EQ(pins[1].path, "anna/cats");
    EXPECT_EQ(pins[1].image_url, f.web.Address("/pins/two_c.Jpg"));
    EXPECT_TRUE(pins[2].image_url.isEmpty());
    EXPECT_TRUE(pins[2].cache_name.isEmpty());

    QStringList targets;
    // Picture downloads end in jpg or Jpg, so filtering on rss keeps only the feed requests and
    // their order.
    for (const FakeRequest& request : f.web.Requests())
        if (request.target.endsWith("rss")) targets << QString::fromUtf8(request.target);
    EXPECT_EQ(targets, (QStringList{"/anna/feed.rss", "/anna/cats/rss"}));

    TPinterestRSSItems cached;
    // A successful refresh writes exactly the pins it handed to the entry.
    ASSERT_TRUE(LoadValue(CacheFile(), cached));
    EXPECT_EQ(cached, pins);
    // Pictures are stored in the background after the hand-over, so the test polls up to 10 s for
    // both files.
    EXPECT_TRUE(PollUntil(
        [&] {
            return !FindCachedPicture(pins[0].cache_name, f.Folders().pinterestImages).isEmpty() &&
                   !FindCachedPicture(pins[1].cache_name, f.Folders().pinterestImages).isEmpty();
        },
        10000));
}

TEST_F(PinterestSourceTest, AFeedThatFailsOrDoesNotReadAddsNothing) {
    // A cache from an earlier run, to show that a later successful read replaces it.
    TPinterestRSSItem old;
    old.title = QStringLiteral("from before");
    ASSERT_TRUE(SaveValue(CacheFile(), TPinterestRSSItems{old}));
    // One truncated document, one 404 and one good feed.
    f.web.Answer("/broken/feed.rss", {.body = "<rss><channel><item><title>cut"});
    f.web.Answer("/gone/feed.rss", {.status = 404});
    f.web.Answer("/good/feed.rss", {.body = Feed(Pin("Good", f.web.Address("/p.jpg")))});
    f.AddSource(PinterestSource, {{"pathsOrder", QStringLiteral("broken,gone,good")}});

    ASSERT_TRUE(f.Refresh());
    // Failing boards add nothing and do not stop the board that reads.
    EXPECT_EQ(Titles(f.Entry().pinterestItems), QStringList{"Good"});
    EXPECT_TRUE(f.Entry().problem.isEmpty()) << "boards that fail beside one that reads";

    // When no feed reads, the source is empty, but its cache keeps the last pins found.
    f.web.Answer("/good/feed.rss", {.status = 500});
    // Adds 11.0/24/60 to now, eleven minutes if now counts days, so the source is due again.
    f.now += 11.0 / 24 / 60;
    ASSERT_TRUE(f.Refresh());
    EXPECT_TRUE(f.Entry().pinterestItems.isEmpty());
    // With every board failing, the entry is emptied and its problem reads the good board's 500
    // answer.
    EXPECT_EQ(f.Entry().problem, "HTTP status 500");
    TPinterestRSSItems cached;
    ASSERT_TRUE(LoadValue(CacheFile(), cached));
    // The cache holds Good rather than the earlier pin: the first refresh overwrote it, and the
    // failed one left it alone.
    EXPECT_EQ(Titles(cached), QStringList{"Good"});
}

TEST_F(PinterestSourceTest, OrderedByDateTheNewestPinComesFirstAndAnUndatedOneLast) {
    // The undated pin comes first in its feed yet must end last.
    f.web.Answer(
        "/anna/feed.rss",
        {.body = Feed(Pin("undated", f.web.Address("/1.jpg")) +
                      Pin("older", f.web.Address("/2.jpg"), "Fri, 01 Mar 2024 08:00:00 GMT"))});
    f.web.Answer(
        "/bert/feed.rss",
        {.body = Feed(Pin("newer", f.web.Address("/3.jpg"), "Sat, 02 Mar 2024 08:00:00 +0000"))});
    // orderBy 1 sorts newest first across the pins of both feeds.
    f.AddSource(PinterestSource, {{"pathsOrder", QStringLiteral("anna,bert")}, {"orderBy", 1}});

    ASSERT_TRUE(f.Refresh());
    EXPECT_EQ(Titles(f.Entry().pinterestItems), (QStringList{"newer", "older", "undated"}));
    // The older pin uses GMT and the newer +0000, so both zone forms must parse. 1709366400 is the
    // Unix seconds of the newer pin's date.
    EXPECT_EQ(f.Entry().pinterestItems[0].pubDate, UnixSecondsToLocal(1709366400));
}

TEST_F(PinterestSourceTest, BlankPathsStartNothing) {
    // After trimming, no path is left to read.
    f.AddSource(PinterestSource, {{"pathsOrder", QStringLiteral("  ")}});
    f.scheduler.RefreshDueDataSources();
    // The entry is marked busy, yet no worker was started for it.
    EXPECT_TRUE(f.Entry().busy);
    EXPECT_FALSE(f.Entry().worker);
}

TEST(OrderPins, PutsThePinsInTheChosenOrder) {
    const auto pin = [](const char* title, TDateTime date) {
        TPinterestRSSItem p;
        p.title = QLatin1String(title);
        p.pubDate = date;
        return p;
    };
    // The dates differ in their number of digits, so an order of texts would not do.
    const TPinterestRSSItems pins = {pin("old", 9.5), pin("undated", 0), pin("new", 45000.25),
                                     pin("middle", 100.75)};
    struct Case {
        int orderBy;
        QStringList expected;
    };
    // orderBy 0 keeps the given order. orderBy 1 sorts by date, 45000.25 then 100.75 then 9.5,
    // with the 0 date last. An unknown value such as 7 also leaves the order as given.
    const Case cases[] = {
        {0, {"old", "undated", "new", "middle"}},
        {1, {"new", "middle", "old", "undated"}},
        {7, {"old", "undated", "new", "middle"}},
    };
    // A fixed seed makes the shuffles repeat from run to run.
    QRandomGenerator random(7);
    for (const Case& c : cases) {
        TPinterestRSSItems ordered = pins;
        OrderPins(ordered, c.orderBy, random);
        EXPECT_EQ(Titles(ordered), c.expected) << "orderBy " << c.orderBy;
    }

    TPinterestRSSItems single = {pin("only", 1)};
    // Shuffling a single pin must leave it in place.
    OrderPins(single, 2, random);
    EXPECT_EQ(Titles(single), QStringList{"only"});

    // Shuffled: every pin once, and not always in the same order.
    QSet<QString> orders;
    // Four pins have 24 orders, so fifty shuffles that all agreed would point to a fixed order
    // rather than a shuffle.
    for (int i = 0; i < 50; ++i) {
        TPinterestRSSItems shuffled = pins;
        OrderPins(shuffled, 2, random);
        QStringList titles = Titles(shuffled);
        orders << titles.join(QLatin1Char(','));
        // Sorting the titles shows that each pin appears once, none lost or repeated.
        titles.sort();
        EXPECT_EQ(titles, (QStringList{"middle", "new", "old", "undated"}));
    }
    EXPECT_GT(orders.size(), 1);
}

TEST(PinterestLookup, TakesThePathsFromTheMetaTags) {
    FakeWebService web;
    // Builds a page whose head carries the given meta tags.
    const auto page = [](const QByteArray& metas) {
        return "<html><head>" + metas + "</head><body><p>text</p></body></html>";
    };
    struct Case {
        const char* what;
        FakeResponse answer;
        std::optional<PinterestPaths> expected;
    };
    // og:type decides what is read. A profile takes the pinner from og:url with its trailing slash
    // dropped. A pin reads the pinboard and pinner properties. A board takes the later og:url and
    // the pinner property, with property names matched regardless of case. Another type gives
    // empty paths rather than none, and a missing og:type or an error status gives none.
    const Case cases[] = {
        {"a profile whose address ends with a slash",
         {.body = page("<meta property=\"og:type\" content=\"Profile\">"
                       "<meta property=\"og:url\" content=\"http://pinterest.com/anna/\">")},
         PinterestPaths{.pinner = "anna", .board = ""}},
        {"a pin",
         {.body = page("<meta property=\"og:type\" content=\"pinterestapp:pin\">"
                       "<meta property=\"pinterestapp:pinboard\" "
                       "content=\"http://pinterest.com/anna/cats/\">"
                       "<meta property=\"pinterestapp:pinner\" "
                       "content=\"http://pinterest.com/anna/\">")},
         PinterestPaths{.pinner = "anna", .board = "anna/cats"}},
        {"a board, the later og:url counting",
         {.body = page("<meta property=\"OG:TYPE\" content=\"pinterestapp:pinboard\">"
                       "<meta property=\"og:url\" content=\"http://pinterest.com/x/y\">"
                       "<meta property=\"og:url\" content=\"http://pinterest.com/anna/dogs\">"
                       "<meta property=\"pinterestapp:pinner\" "
                       "content=\"http://pinterest.com/anna\">")},
         PinterestPaths{.pinner = "anna", .board = "anna/dogs"}},
        {"another type names nothing",
         {.body = page("<meta property=\"og:type\" content=\"website\">")},
         PinterestPaths{}},
        {"no og:type",
         {.body = page("<meta property=\"pinterestapp:pinner\" "
                       "content=\"http://pinterest.com/anna\">")},
         std::nullopt},
        {"an error status", {.status = 404, .body = page("")}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case replaces the answer at the same path.
        web.Answer("/page", c.answer);
        const std::optional<PinterestPaths> paths =
            LookUpPinterestAddress(web.Address("/page"), QStringLiteral("Browser/1.0"));
        // Presence is compared first; the fields are compared only when both sides hold paths.
        ASSERT_EQ(paths.has_value(), c.expected.has_value());
        if (!paths) continue;
        EXPECT_EQ(paths->pinner, c.expected->pinner);
        EXPECT_EQ(paths->board, c.expected->board);
    }
    // The caller's agent string is sent as the User-Agent header.
    EXPECT_EQ(web.Requests().last().Header("User-Agent"), "Browser/1.0");

    // An address without a scheme gives no paths.
    EXPECT_FALSE(LookUpPinterestAddress(QStringLiteral("pinterest.com/anna"), {}));
    // Nothing listens on port 9 of the loopback: the request fails instead of raising.
    EXPECT_FALSE(LookUpPinterestAddress(QStringLiteral("http://127.0.0.1:9/anna"), {}));
}

TEST(PinterestFeedAddress, ReadsAUsersFeedOrABoardsFeed) {
    // With the variable unset, the default Pinterest base is used.
    ScopedEnvironment address("TILEVISTA_PINTEREST_ADDRESS", std::nullopt);
    // One segment names a user, read from feed.rss; two segments name a board, read from rss.
    EXPECT_EQ(PinterestFeedAddress(QStringLiteral("anna")), "http://pinterest.com/anna/feed.rss");
    EXPECT_EQ(PinterestFeedAddress(QStringLiteral("anna/cats")),
              "http://pinterest.com/anna/cats/rss");
}

}  // namespace

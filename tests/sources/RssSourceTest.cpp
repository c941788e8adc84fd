/*
 * Drives the RSS source through the scheduler against a fake web service. Each test answers the
 * feed address, adds a source with a url and optional credentials, and refreshes. It then checks
 * the items handed to the entry, its problem and note texts, the cache file, and which pictures
 * were queued and stored. Tests that need a clean slate per case build their own FeedFixture and
 * wire it with FetchRssSources, so requests, caches and queued pictures from one case never reach
 * the next. A last test covers RssItemOf's title fallback on its own.
 */
#include "RssSource.h"

#include "CacheFiles.h"
#include "FeedFixture.h"
#include "PictureCache.h"
#include "QtPrinters.h"
#include "ScopedTimeZone.h"
#include "SourceCaches.h"
#include "TestPictures.h"

#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The fixture's scheduler hands RSS sources to the real RSS fetch.
void FetchRssSources(FeedFixture& fixture) {
    // Routes each due RSS entry to the real fetch, which passes its results to the fixture's
    // hand-over.
    fixture.scheduler.SetFetchStarter(RssSource,
                                      [&fixture](TDataSourceList& entry, DataModuleAccess& dm) {
                                          StartRssFetch(entry, dm, fixture.HandOver());
                                      });
}

class RssSourceTest : public testing::Test {
protected:
    RssSourceTest() { FetchRssSources(f); }

    // Both credentials default to empty, so a plain call adds a source that sends none.
    void AddFeedSource(const QString& user = {}, const QString& password = {}) {
        f.AddSource(
            RssSource,
            {{"url", f.web.Address("/feed.xml")}, {"username", user}, {"password", password}});
    }
    QString CacheFile() const {
        return SourceCacheFile(RssSource, QLatin1String(FeedFixture::SourceKey), {}, f.Folders());
    }
    void KeepInCache(const TRSSItems& items) { ASSERT_TRUE(SaveValue(CacheFile(), items)); }
    TRSSItems CachedItems() const {
        TRSSItems items;
        // The load result is ignored, so a missing or unreadable cache yields an empty list.
        LoadValue(CacheFile(), items);
        return items;
    }

    FeedFixture f;
};

// Unlike the Pinterest helper, this channel carries a title.
QByteArray Feed(const QByteArray& items) {
    return "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>News</title>" + items +
           "</channel></rss>";
}

const QByteArray OneItemFeed =
    Feed("<item><title>Only</title><description>Hello</description></item>");

// A single cached item whose title has no ampersand, so its flat title equals it.
TRSSItems OldItems() {
    TRSSItem item;
    item.title = QStringLiteral("Kept from before");
    item.title_flat = item.title;
    return {item};
}

TEST_F(RssSourceTest, KeepsEachItemWithItsTextLinksAndPicturesAndFetchesThePictures) {
    // A fixed zone makes the local conversion of each pubDate the same on any machine.
    ScopedTimeZone zone("Europe/Berlin");
    const QString a = f.web.Address("/a.jpg");
    const QString b = f.web.Address("/b.png");
    f.web.Answer("/a.jpg", {.body = EncodedPicture("JPEG", 8)});
    f.web.Answer("/b.png", {.body = EncodedPicture("PNG", 9)});
    // The second picture's address has blanks around it in the markup.
    const QString pictures =
        QStringLiteral(
            "<p>Look <img src=\"%1\"> and again <img src=\"%1\"> "
            "<a href=\"http://example.org/x\">here</a> "
            "<a href=\"http://example.org/x\">again</a> <img src=\" %2 \"></p>")
            .arg(a, b)
            .toHtmlEscaped();
    // Three items: one with pictures and links; a plain one with an author and CDATA paragraphs;
    // and one with an ampersand title and an empty description.
    f.web.Answer("/feed.xml",
                 {.body = Feed("<item><title>Pictures</title><link>http://example.org/1</link>"
                               "<pubDate>Tue, 10 Jun 2003 04:00:00 GMT</pubDate>"
                               "<description>" +
                               pictures.toUtf8() +
                               "</description></item>"
                               "<item><title>Plain</title><author>ann@example.org</author>"
                               "<description><![CDATA[<p>First line</p>\n<p>  second &amp; "
                               "last </p>]]></description></item>"
                               "<item><title>Tom &amp; Jerry</title><description/></item>")});
    AddFeedSource();

    ASSERT_TRUE(f.Refresh());
    const TRSSItems& items = f.Entry().rssItems;
    ASSERT_EQ(items.size(), 3);

    EXPECT_EQ(items[0].title, "Pictures");
    EXPECT_EQ(items[0].link, "http://example.org/1");
    EXPECT_EQ(items[0].pubDate, UnixSecondsToLocal(1055217600));
    // Photos keep each distinct address once, in document order, with b still carrying its blanks.
    // imagesMD5 hashes the trimmed b, the address that is actually fetched.
    EXPECT_EQ(items[0].photos, (QStringList{a, QLatin1Char(' ') + b + QLatin1Char(' ')}));
    EXPECT_EQ(items[0].imagesMD5, (QStringList{MD5Name(a), MD5Name(b)}));
    // The two links to the same address are kept once.
    EXPECT_EQ(items[0].urls, QStringList{"http://example.org/x"});
    // Tags are stripped, and the runs of whitespace around the removed pictures collapse to single
    // spaces.
    EXPECT_EQ(items[0].text, "Look and again here again");

    EXPECT_EQ(items[1].author, "ann@example.org");
    EXPECT_TRUE(items[1].photos.isEmpty());
    EXPECT_TRUE(items[1].imagesMD5.isEmpty());
    EXPECT_TRUE(items[1].urls.isEmpty());
    // The paragraphs join on one line, and the ampersand is doubled because a Qt label would
    // otherwise treat it as a mnemonic marker.
    EXPECT_EQ(items[1].text, "First line second && last") << "one line, fit for a label";
    // An item without a pubDate gets 0.
    EXPECT_EQ(items[1].pubDate, 0);

    EXPECT_EQ(items[2].title, "Tom & Jerry");
    // title keeps the single ampersand for display; only title_flat doubles it.
    EXPECT_EQ(items[2].title_flat, "Tom && Jerry");
    EXPECT_TRUE(items[2].text.isEmpty());

    EXPECT_EQ(CachedItems(), items);
    const QString folder = f.Folders().rssImages;
    EXPECT_TRUE(PollUntil(
        [&] {
            return !FindCachedPicture(MD5Name(a), folder).isEmpty() &&
                   !FindCachedPicture(MD5Name(b), folder).isEmpty();
        },
        10000));
    // Picture a appears twice but is queued once, so two distinct pictures give two queue entries.
    EXPECT_EQ(f.queued.size(), 2) << "each picture once";
}

TEST_F(RssSourceTest, PicturesAlreadyCachedAreNotQueuedAgain) {
    const QString a = f.web.Address("/a.jpg");
    // Stores a's picture under the name the cache looks up, before any refresh.
    QFile cached(f.Folders().rssImages + MD5Name(a) + QStringLiteral(".jpg"));
    ASSERT_TRUE(cached.open(QIODevice::WriteOnly));
    cached.write(EncodedPicture("JPEG", 8));
    cached.close();
    f.web.Answer("/feed.xml",
                 {.body = Feed("<item><title>P</title><description>" +
                               QStringLiteral("<img src=\"%1\">").arg(a).toHtmlEscaped().toUtf8() +
                               "</description></item>")});
    AddFeedSource();

    ASSERT_TRUE(f.Refresh());
    ASSERT_EQ(f.Entry().rssItems.size(), 1);
    EXPECT_EQ(f.Entry().rssItems[0].imagesMD5, QStringList{MD5Name(a)});
    // The picture is found already cached, so nothing is queued, yet imagesMD5 still names it.
    EXPECT_TRUE(f.queued.isEmpty());
}

TEST_F(RssSourceTest, SendsTheCredentialsAsBasicAuthentication) {
    struct Case {
        const char* what;
        QString user;
        QString password;
        QString serverUser;
        QString serverPassword;
        bool read;
    };
    // The two last rows: a user name with an empty password still sends a header (bob and an empty
    // password encode to Basic Ym9iOg==), while a password without a user name sends none and the
    // open feed reads.
    const Case cases[] = {
        {"no credentials where the feed wants them", {}, {}, "bob", "secret", false},
        {"the right credentials", "bob", "secret", "bob", "secret", true},
        {"a wrong password", "bob", "guess", "bob", "secret", false},
        {"a user name with an empty password", "bob", {}, "bob", {}, true},
        {"a password without a user name sends nothing", {}, "secret", {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh fixture per case keeps requests and cache files apart.
        FeedFixture fixture;
        FetchRssSources(fixture);
        fixture.web.Answer(
            "/feed.xml", {.body = OneItemFeed, .user = c.serverUser, .password = c.serverPassword});
        fixture.AddSource(RssSource, {{"url", fixture.web.Address("/feed.xml")},
                                      {"username", c.user},
                                      {"password", c.password}});

        ASSERT_TRUE(fixture.Refresh());
        EXPECT_EQ(fixture.Entry().rssItems.size(), c.read ? 1 : 0);
        // busy is cleared when the refresh ends, after a failure as well.
        EXPECT_FALSE(fixture.Entry().busy);
        const QList<FakeRequest> requests = fixture.web.Requests();
        ASSERT_FALSE(requests.isEmpty());
        // The last request is the one whose answer counted.
        if (c.user.isEmpty())
            EXPECT_TRUE(requests.last().Header("Authorization").isEmpty());
        else
            EXPECT_EQ(requests.last().Header("Authorization"),
                      "Basic " + (c.user + QLatin1Char(':') + c.password).toUtf8().toBase64());
    }
}

TEST_F(RssSourceTest, AFailedReadEndsTheRefreshAndKeepsTheItems) {
    struct Case {
        const char* what;
        FakeResponse answer;
        const char* problem;
    };
    const Case cases[] = {
        {"server error", {.status = 500, .body = OneItemFeed}, "HTTP status 500"},
        {"not found", {.status = 404}, "HTTP status 404"},
        {"malformed feed", {.body = "<rss><channel><item><title>cut off"}, "feed did not parse"},
        {"a web page",
         {.body = "<html><body>moved</body></html>"},
         "not an RSS or Atom document: <html>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FeedFixture fixture;
        FetchRssSources(fixture);
        const QString cacheFile = SourceCacheFile(RssSource, QLatin1String(FeedFixture::SourceKey),
                                                  {}, fixture.Folders());
        ASSERT_TRUE(SaveValue(cacheFile, OldItems()));
        fixture.web.Answer("/feed.xml", c.answer);
        fixture.AddSource(RssSource, {{"url", fixture.web.Address("/feed.xml")}});
        // Adding the source loads its cache into the entry before any fetch.
        ASSERT_EQ(fixture.Entry().rssItems, OldItems());

        ASSERT_TRUE(fixture.Refresh());
        // Neither the entry nor the cache changes, and problem names the cause, down to the root
        // element of a non-feed document.
        EXPECT_EQ(fixture.Entry().rssItems, OldItems());
        EXPECT_EQ(fixture.Entry().problem, c.problem);
        TRSSItems cached;
        ASSERT_TRUE(LoadValue(cacheFile, cached));
        EXPECT_EQ(cached, OldItems());

        // Due again once its interval has passed.
        fixture.now += 11.0 / 24 / 60;
        // After another eleven minutes the failed source is fetched again; the second request
        // confirms the fetch ran.
        EXPECT_TRUE(fixture.Refresh());
        EXPECT_EQ(fixture.web.Requests().size(), 2);

        // A read that works again clears the problem.
        fixture.web.Answer("/feed.xml", {.body = OneItemFeed});
        fixture.now += 11.0 / 24 / 60;
        ASSERT_TRUE(fixture.Refresh());
        EXPECT_TRUE(fixture.Entry().problem.isEmpty()) << fixture.Entry().problem.toStdString();
    }
}

TEST_F(RssSourceTest, AStopAbortsTheRequestAndHandsNothingOver) {
    KeepInCache(OldItems());
    // The 20 s delay keeps the transfer open while the stop is tried.
    f.web.Answer("/feed.xml", {.body = OneItemFeed, .delayMs = 20000});
    AddFeedSource();
    f.scheduler.RefreshDueDataSources();
    // Waits until the request reaches the fake, so the stop meets a running transfer.
    ASSERT_TRUE(PollUntil([this] { return !f.web.Requests().isEmpty(); }, 5000));

    QElapsedTimer stopping;
    stopping.start();
    // The stop is allowed up to 5000 ms but must return in under 3000.
    f.scheduler.StopWorkers(std::chrono::milliseconds(5000));
    EXPECT_LT(stopping.elapsed(), 3000) << "the transfer is aborted, not waited for";
    // Delivers any queued hand-over; none may come, so busy stays set and the old items remain.
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.Entry().busy);
    EXPECT_EQ(f.Entry().rssItems, OldItems());
}

TEST_F(RssSourceTest, AnEmptyFeedEmptiesTheSourceButNotItsCache) {
    KeepInCache(OldItems());
    // A channel without items reads successfully but yields none.
    f.web.Answer("/feed.xml", {.body = Feed({})});
    AddFeedSource();

    ASSERT_TRUE(f.Refresh());
    EXPECT_TRUE(f.Entry().rssItems.isEmpty());
    // An empty read empties the entry but is not written over the cache.
    EXPECT_EQ(CachedItems(), OldItems());
}

TEST_F(RssSourceTest, AnAddressThatIsNoWebAddressStartsNothing) {
    // An address without a scheme is rejected before any worker starts.
    f.AddSource(RssSource, {{"url", QStringLiteral("feed.xml")}});
    f.scheduler.RefreshDueDataSources();
    EXPECT_TRUE(f.Entry().busy);
    EXPECT_FALSE(f.Entry().worker);
    EXPECT_EQ(f.Entry().problem, "not a web address");
}

// Feeds as people subscribe to them: each gives items whose title, link, text and pictures are
// what a browser shows, relative pictures fetched from where the feed points.
TEST_F(RssSourceTest, FeedsOfEveryFormatGiveWhatABrowserShows) {
    ScopedTimeZone zone("Europe/Berlin");
    struct Case {
        const char* what;
        FakeResponse answer;
        QString title, link, text;
        QStringList photos;  // paths on the fake service
        // Defaults for cases without a date or repair: 0 means undated.
        TDateTime pubDate = 0;
        bool repaired = false;
    };
    // Relative addresses resolve against the feed's: img/cat.png under /feeds/ becomes
    // /feeds/img/cat.png. The dc:date at 07:08:09Z and the published time at 09:08:09+02:00 are
    // the same instant, so both expect 1714979289. Entities decode to a no-break space and an em
    // dash. The charset is taken from the HTTP header alone. A cut-off feed keeps its whole items
    // and notes the repair.
    const Case cases[] = {
        {"a blog feed with only content:encoded",
         {.body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><rss version=\"2.0\" "
                  "xmlns:content=\"http://purl.org/rss/1.0/modules/content/\" "
                  "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><channel><item>"
                  "<title>Hello world</title><link>/2024/05/hello/</link>"
                  "<dc:date>2024-05-06T07:08:09Z</dc:date><content:encoded><![CDATA[<p>Welcome "
                  "to <a href=\"/about\">my blog</a></p><img src=\"img/cat.png\">]]>"
                  "</content:encoded></item></channel></rss>"},
         "Hello world",
         "/2024/05/hello/",
         "Welcome to my blog",
         {"/feeds/img/cat.png"},
         UnixSecondsToLocal(1714979289)},
        {"an Atom feed of a video channel",
         {.body = "<feed xmlns=\"http://www.w3.org/2005/Atom\" "
                  "xmlns:media=\"http://search.yahoo.com/mrss/\"><entry><title>Clip</title>"
                  "<link rel=\"alternate\" href=\"/watch?v=1\"/>"
                  "<published>2024-05-06T09:08:09+02:00</published><media:group>"
                  "<media:thumbnail url=\"/thumb/1.jpg\"/>"
                  "<media:description>A &amp; B</media:description></media:group></entry></feed>"},
         "Clip",
         "/watch?v=1",
         "A && B",
         {"/thumb/1.jpg"},
         UnixSecondsToLocal(1714979289)},
        {"a title with an HTML entity",
         {.body = Feed("<item><title>Breaking&nbsp;news &mdash; now</title>"
                       "<link>http://example.org/n</link><description>x</description></item>")},
         QString::fromUtf8("Breaking\u00a0news \u2014 now"),
         "http://example.org/n",
         "x",
         {}},
        {"an ISO-8859-1 feed with curly quotes, labelled by HTTP only",
         {.headers = {{"Content-Type", "application/rss+xml; charset=ISO-8859-1"}},
          .body = Feed("<item><title>Don\x92t \x93quote\x94</title>"
                       "<description>caf\xe9</description></item>")},
         QString::fromUtf8("Don’t “quote”"),
         {},
         QString::fromUtf8("café"),
         {}},
        {"a feed cut off keeps its whole items",
         {.body =
              "<rss version=\"2.0\"><channel><item><title>Whole</title></item><item><title>Cut"},
         "Whole",
         {},
         {},
         {},
         0,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FeedFixture fixture;
        FetchRssSources(fixture);
        fixture.web.Answer("/feeds/feed.xml", c.answer);
        for (const QString& photo : c.photos)
            fixture.web.Answer(photo, {.body = EncodedPicture("PNG", 8)});
        fixture.AddSource(RssSource, {{"url", fixture.web.Address("/feeds/feed.xml")}});

        ASSERT_TRUE(fixture.Refresh());
        ASSERT_FALSE(fixture.Entry().rssItems.isEmpty()) << fixture.Entry().problem.toStdString();
        const TRSSItem& item = fixture.Entry().rssItems[0];
        EXPECT_EQ(item.title, c.title);
        // Expected links given as paths are resolved on the fake's address.
        EXPECT_EQ(item.link, c.link.startsWith('/') ? fixture.web.Address(c.link) : c.link);
        EXPECT_EQ(item.text, c.text);
        EXPECT_EQ(item.pubDate, c.pubDate);
        QStringList photos;
        for (const QString& photo : c.photos) photos << fixture.web.Address(photo);
        EXPECT_EQ(item.photos, photos);
        // note reads repaired only when the feed had to be mended, and is empty otherwise.
        EXPECT_EQ(fixture.Entry().note, c.repaired ? "repaired" : "");
        // Every link found in the text must come out absolute.
        for (const QString& url : item.urls)
            EXPECT_TRUE(url.startsWith("http")) << "resolved: " << url.toStdString();
        for (const QString& photo : photos)
            EXPECT_TRUE(PollUntil(
                [&] {
                    return !FindCachedPicture(MD5Name(photo), fixture.Folders().rssImages)
                                .isEmpty();
                },
                10000))
                << photo.toStdString();
    }
}

TEST(RssItemOf, AnItemWithoutATitleElementTextTakesTheTitleChildElement) {
    platform::RssItem item;
    item.elements = {{QStringLiteral("guid"), QStringLiteral("1")},
                     {QStringLiteral("TITLE"), QStringLiteral("From the element")}};
    // The title holds only blanks, which counts as no title.
    item.title = QStringLiteral("  ");
    // The fallback finds the TITLE child regardless of case and skips guid.
    EXPECT_EQ(RssItemOf(item).title, "From the element");
}

}  // namespace

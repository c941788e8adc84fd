/*
 * Tests the Instagram photos source against a fake Instagram service through a FeedFixture. The
 * registered starter hands each refresh to StartInstagramPhotosFetch, which reads the popular
 * list, the tag lists and the feed. It merges them into the entry, saves them to the source cache
 * file and queues the chosen picture rendition. The fixture's Refresh forces a refresh whether due
 * or not, then waits until the entry is no longer busy. FillInstagramTexts and
 * OrderInstagramPhotos are also tested on their own with fixed inputs.
 */
#include "InstagramPhotosSource.h"

#include "CacheFiles.h"
#include "FakeInstagram.h"
#include "FeedFixture.h"
#include "InstagramCaptions.h"
#include "PictureCache.h"
#include "QtPrinters.h"
#include "ScopedEnvironment.h"
#include "SourceCaches.h"
#include "TestPictures.h"
#include "TextUtilities.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

// The account's id, the source's id setting and the cache file name all use it.
const QString AccountId = QStringLiteral("4242");

QStringList Ids(const TInstagramPhotos& photos) {
    QStringList ids;
    for (const TInstagramPhoto& photo : photos) ids << photo.id;
    return ids;
}

class InstagramPhotosSourceTest : public testing::Test {
protected:
    // address is the last member, so it is set after fake exists and its base address can be read.
    // The account with token tok-123 and the fetch starter are registered before any test adds a
    // source.
    InstagramPhotosSourceTest()
        : address("TILEVISTA_INSTAGRAM_ADDRESS", fake.BaseAddress().toUtf8()) {
        TInstagramAccount account;
        account.id = AccountId;
        account.access_token = QStringLiteral("tok-123");
        f.instagramAccounts << account;
        f.scheduler.SetFetchStarter(InstagramPhotosSource,
                                    [this](TDataSourceList& entry, DataModuleAccess& dm) {
                                        StartInstagramPhotosFetch(entry, dm, f.HandOver());
                                    });
    }

    void AddSource(TestStore::Values values) {
        // Each source made here is tied to AccountId; a test that wants another account calls
        // f.AddSource directly.
        values.prepend({"id", AccountId});
        f.AddSource(InstagramPhotosSource, values);
    }

    QString CacheFile() const {
        return SourceCacheFile(InstagramPhotosSource, QLatin1String(FeedFixture::SourceKey),
                               AccountId, f.Folders());
    }

    // Serves a small JPEG at /img/name on the fake and returns its full address, for use as a
    // media's picture.
    QString Picture(const QString& name) {
        const QString path = QStringLiteral("/img/") + name;
        fake.Web().Answer(path, {.body = EncodedPicture("JPEG", 8)});
        return fake.Web().Address(path);
    }

    // Refreshes the source whether due or not; false when it did not end in time.
    bool Refresh(int boundMs = 15000) {
        // RefreshNow returning false means nothing started, which the unknown-account test relies
        // on.
        if (!f.scheduler.RefreshNow(QLatin1String(FeedFixture::SourceKey))) return false;
        return PollUntil([this] { return !f.Entry().busy; }, boundMs);
    }

    FeedFixture f;
    FakeInstagram fake;
    ScopedEnvironment address;
};

// Under orderType 0, newest first, the created times give f1 (…400), p1 (…300), v1 (…200), t1
// (…100). The failing dogs tag adds no problem, and p1, which is in both the popular list and the
// feed, appears once.
TEST_F(InstagramPhotosSourceTest, ListsPopularTagAndFeedMediaOnceWithTheirPictures) {
    const FakeMedia popular{.id = "p1",
                            .caption = "from the popular list",
                            .likes = 3,
                            .createdTime = 1700000300,
                            .fullName = "Anna A",
                            .standard = Picture("p1.jpg")};
    const FakeMedia video{.id = "v1",
                          .type = "video",
                          .createdTime = 1700000200,
                          .standard = fake.Web().Address("/img/v1.jpg")};
    FakeMedia again = popular;
    again.caption = QStringLiteral("from the feed");
    again.likes = 99;
    fake.SetMedia("media/popular", {popular, video});
    fake.SetMedia("tags/cats/media/recent",
                  {{.id = "t1", .createdTime = 1700000100, .standard = Picture("t1.jpg")}});
    fake.Answer("tags/dogs/media/recent", {.status = 404});
    fake.SetMedia("users/self/feed",
                  {again, {.id = "f1", .createdTime = 1700000400, .standard = Picture("f1.jpg")}});
    AddSource({{"orderType", 0}, {"checkTags", true}, {"tags", "cats,dogs"}});

    ASSERT_TRUE(Refresh());
    const TInstagramPhotos& photos = f.Entry().instagramPhotos;
    ASSERT_EQ(Ids(photos), (QStringList{"f1", "p1", "v1", "t1"}));
    EXPECT_TRUE(f.Entry().problem.isEmpty()) << "a tag that fails beside lists that answer";

    QStringList targets;
    // Only API calls are kept; picture downloads under /img/ are left out.
    for (const FakeRequest& request : fake.Requests())
        if (request.target.startsWith("/v1/")) targets << QString::fromUtf8(request.target);
    EXPECT_EQ(targets, (QStringList{"/v1/media/popular?access_token=tok-123",
                                    "/v1/tags/cats/media/recent?access_token=tok-123",
                                    "/v1/tags/dogs/media/recent?access_token=tok-123",
                                    "/v1/users/self/feed?count=500&access_token=tok-123"}));

    // The item in both lists keeps the popular list's data.
    const TInstagramPhoto& p1 = photos[1];
    EXPECT_EQ(p1.likes.count, 3);
    EXPECT_EQ(p1.caption.text, "from the popular list");
    EXPECT_EQ(p1.author_text, "By anna\r\nAnna A");
    EXPECT_TRUE(p1.info_text.startsWith("from the popular list\r\n\r\n3 likes\r\n\r\nPosted "))
        << p1.info_text.toStdString();
    EXPECT_EQ(p1.created_time, UnixSecondsToLocal(1700000300));
    // cache_name is the MD5 name of the standard rendition's address.
    EXPECT_EQ(p1.cache_name, MD5Name(fake.Web().Address("/img/p1.jpg")));

    // A video is listed without a picture to fetch.
    EXPECT_EQ(photos[2].type, "video");
    EXPECT_TRUE(photos[2].cache_name.isEmpty());
    EXPECT_EQ(photos[2].videos.standard_resolution.url, fake.Web().Address("/img/v1.jpg.mp4"));
    // Three pictures are queued, for f1, p1 and t1, and none for the video.
    EXPECT_EQ(f.queued.size(), 3);
    EXPECT_FALSE(f.queued.join('\n').contains("v1.jpg"));

    TInstagramPhotos cached;
    ASSERT_TRUE(LoadValue(CacheFile(), cached));
    EXPECT_EQ(cached, photos);
    // The real download pool fetches the queued pictures; this waits until each is found in the
    // images folder before the second refresh.
    EXPECT_TRUE(PollUntil(
        [&] {
            for (const QString& id : {"f1", "p1", "t1"})
                if (FindCachedPicture(photos[Ids(photos).indexOf(id)].cache_name,
                                      f.Folders().instagramImages)
                        .isEmpty())
                    return false;
            return true;
        },
        10000));

    // Pictures already there are not queued again.
    f.queued.clear();
    ASSERT_TRUE(Refresh());
    EXPECT_TRUE(f.queued.isEmpty()) << f.queued.join('\n').toStdString();
}

// Quality 0 takes the standard rendition and 1 the low one; m1 has no rendition for 2, so nothing
// is named or queued. The feed is turned off for these refreshes.
TEST_F(InstagramPhotosSourceTest, TheQualityChoosesTheRenditionThatIsFetched) {
    const FakeMedia media{.id = "m1",
                          .standard = fake.Web().Address("/img/standard.jpg"),
                          .low = fake.Web().Address("/img/low.jpg")};
    fake.SetMedia("media/popular", {media});
    const struct {
        int quality;
        QString address;  // none when the rendition is missing
    } cases[] = {{0, media.standard}, {1, media.low}, {2, {}}};
    AddSource({{"checkFeed", false}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quality);
        // Written straight to the entry's settings key between refreshes, so each pass reads the
        // new quality.
        f.Entry().settingsKey->WriteInteger(QStringLiteral("quality"), c.quality);
        f.queued.clear();
        ASSERT_TRUE(Refresh());
        ASSERT_EQ(f.Entry().instagramPhotos.size(), 1);
        const TInstagramPhoto& photo = f.Entry().instagramPhotos[0];
        if (c.address.isEmpty()) {
            EXPECT_TRUE(photo.cache_name.isEmpty());
            EXPECT_TRUE(f.queued.isEmpty());
        } else {
            EXPECT_EQ(photo.cache_name, MD5Name(c.address));
            EXPECT_EQ(f.queued, QStringList{f.Folders().instagramImages + c.address + "=" +
                                            photo.cache_name});
        }
    }
}

// Each case answers the popular list in a failing way. The entry and its cache file keep the saved
// 'old' item, and the problem names the cause.
TEST_F(InstagramPhotosSourceTest, AFailingServiceKeepsThePreviousMediaAndSaysWhy) {
    TInstagramPhoto old;
    old.id = QStringLiteral("old");
    ASSERT_TRUE(SaveValue(CacheFile(), TInstagramPhotos{old}));
    AddSource({{"checkFeed", false}});
    ASSERT_EQ(Ids(f.Entry().instagramPhotos), QStringList{"old"});

    const struct {
        const char* name;
        FakeResponse answer;
        const char* problem;
    } cases[] = {
        {"expired token", FakeInstagram::Error(400, "OAuthAccessTokenException"), "expired token"},
        {"garbage", FakeInstagram::Garbage(), "answer was not JSON"},
        {"server error", {.status = 500}, "HTTP status 500"},
        {"refused inside a 200", {.body = R"({"meta":{"code":503}})"}, "service error 503"},
        // Stalls after the first bytes: the read time-out ends it.
        {"stalled", FakeInstagram::Stalled(), "no answer in time"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fake.Answer("media/popular", c.answer);
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(Refresh(25000));
        // The refresh must end well inside its 25-second wait, even in the stalled case, which
        // only the read time-out ends.
        EXPECT_LT(clock.elapsed(), 20000);
        EXPECT_EQ(f.Entry().problem, c.problem);
        EXPECT_EQ(Ids(f.Entry().instagramPhotos), QStringList{"old"});
        TInstagramPhotos cached;
        ASSERT_TRUE(LoadValue(CacheFile(), cached));
        EXPECT_EQ(Ids(cached), QStringList{"old"});
        // The access token must never appear in the problem text.
        EXPECT_FALSE(f.Entry().problem.contains("tok-123"));
    }
}

// No account has id 999, so RefreshNow gives false, the entry stays busy without a worker, and no
// request reaches the fake.
TEST_F(InstagramPhotosSourceTest, AnUnknownAccountStartsNothing) {
    f.AddSource(InstagramPhotosSource, {{"id", "999"}});
    EXPECT_FALSE(Refresh(500));
    EXPECT_TRUE(f.Entry().busy);
    EXPECT_FALSE(f.Entry().worker);
    EXPECT_EQ(f.Entry().problem, "no signed-in Instagram account with this id");
    EXPECT_TRUE(fake.Requests().isEmpty());
}

// now is 3600 seconds after created, hence 'Posted 1h'. Blocks are joined by a blank line
// (\r\n\r\n), and a block with nothing in it is left out, zero counts included. A count of 150000
// is shortened to 150k, while 1234 stays as it is.
TEST(FillInstagramTexts, BuildsTheAuthorLineAndTheCaptionBlocks) {
    const TDateTime now = UnixSecondsToLocal(1700003600);
    const TDateTime created = UnixSecondsToLocal(1700000000);
    const QString when =
        QStringLiteral("Posted 1h (%1)").arg(TimeAgo(TimeAgoStyle::DateTime, created, now));
    // Thirty 5-letter words with 29 spaces and a '!' make 180 characters; 16 words take 95, and a
    // 17th would reach 101.
    const QString longCaption = QString(QStringLiteral("wordy ")).repeated(30).trimmed() + "!";
    const InstagramCaptionTemplates templates{.by = "By",
                                              .tags = "Tags: <#TAGS>",
                                              .likes = "<#likes> likes",
                                              .comments = "<#comments> comments, <#Comments>!",
                                              .created = "Posted <#ago> (<#datetime>)"};
    const struct {
        const char* name;
        QString caption;
        QStringList tags;
        int likes, comments;
        QString info;
        bool timed = true;  // else the item has no creation time
    } cases[] = {
        {"nothing but the time", {}, {}, 0, 0, when},
        {"no likes and no comments",
         "Sun at last",
         {"sea", "sky"},
         0,
         0,
         "Sun at last\r\n\r\nTags: #sea #sky\r\n\r\n" + when},
        {"counts shortened",
         "Hi",
         {},
         1234,
         150000,
         "Hi\r\n\r\n1234 likes\r\n\r\n150k comments, "
         "150k!\r\n\r\n" +
             when},
        // 180 characters: cut after the last word that stays within 100, then "...".
        {"a long caption",
         longCaption,
         {},
         0,
         0,
         QString(QStringLiteral("wordy ")).repeated(16).trimmed() + "...\r\n\r\n" + when},
        {"line breaks in the caption", "two\r\nlines", {}, 0, 0, "two lines\r\n\r\n" + when},
        {"no time: no creation block", "Hi", {}, 3, 0, "Hi\r\n\r\n3 likes", false},
        {"neither caption nor time", {}, {}, 0, 0, "", false},
    };
    ASSERT_EQ(longCaption.size(), 180);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TInstagramPhoto photo;
        photo.caption.text = c.caption;
        photo.tags = c.tags;
        photo.likes.count = c.likes;
        photo.comments.count = c.comments;
        // A created_time of 0 stands for no time, which drops the creation block.
        photo.created_time = c.timed ? created : 0;
        photo.user.username = QStringLiteral("anna");
        FillInstagramTexts(photo, templates, now);
        EXPECT_EQ(photo.info_text, c.info);
        EXPECT_EQ(photo.author_text, "By anna");
    }

    // With a full name, the author line adds it on a second line after the username.
    TInstagramPhoto named;
    named.user.username = QStringLiteral("bo");
    named.user.full_name = QStringLiteral("Bo Berg");
    FillInstagramTexts(named, templates, now);
    EXPECT_EQ(named.author_text, "By bo\r\nBo Berg");
}

// Order 0 is newest first, 1 is most liked first, 2 takes newest and most liked in turn, and 7
// leaves the input order.
TEST(OrderInstagramPhotos, PutsTheMediaInTheChosenOrder) {
    const auto photo = [](const char* id, TDateTime created, int likes) {
        TInstagramPhoto p;
        p.id = QLatin1String(id);
        p.created_time = created;
        p.likes.count = likes;
        return p;
    };
    // Times of differing digit counts, so an order of texts would not do.
    const TInstagramPhotos photos = {photo("a", 9.5, 5), photo("b", 45000.25, 1),
                                     photo("c", 45001.0, 0), photo("d", 100.0, 7)};
    // Mixed: c is newest, d is most liked (7), b is the newest left, a comes last.
    const struct {
        int orderType;
        QStringList ids;
    } cases[] = {
        {0, {"c", "b", "d", "a"}},
        {1, {"d", "a", "b", "c"}},
        {2, {"c", "d", "b", "a"}},
        {7, {"a", "b", "c", "d"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orderType);
        TInstagramPhotos ordered = photos;
        OrderInstagramPhotos(ordered, c.orderType);
        EXPECT_EQ(Ids(ordered), c.ids);
    }
}

}  // namespace

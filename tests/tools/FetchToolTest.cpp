// tilevista-fetch started for real on a throw-away profile, its feeds served on 127.0.0.1.
#include "AccountLists.h"
#include "CacheFiles.h"
#include "DataFolders.h"
#include "FakeFacebook.h"
#include "FakeInstagram.h"
#include "FakeTwitter.h"
#include "FakeWebService.h"
#include "QtPrinters.h"
#include "ScopedEnvironment.h"
#include "StoredTokenCipher.h"
#include "TempProfile.h"
#include "TestPictures.h"
#include "TestStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Fixed data source keys, one for each kind of source used here. The tool takes them as arguments
// and starts each report line with them.
const QString FeedKey = QStringLiteral("{0A1B2C3D-0000-4000-8000-000000000001}");
const QString PhotosKey = QStringLiteral("{0A1B2C3D-0000-4000-8000-000000000002}");
const QString TweetsKey = QStringLiteral("{0A1B2C3D-0000-4000-8000-000000000003}");
const QString TrendsKey = QStringLiteral("{0A1B2C3D-0000-4000-8000-000000000004}");
const QString InstagramKey = QStringLiteral("{0A1B2C3D-0000-4000-8000-000000000005}");

// An exit code of -1 with empty text stands for a run that did not finish in time.
struct FetchRun {
    int exitCode = -1;
    QString out, err;
};

// Starts from the profile's environment and puts extra on top, so a variable in extra replaces one
// of the same name.
FetchRun RunFetch(const TempProfile& profile, const QStringList& arguments,
                  const QProcessEnvironment& extra = {}) {
    QProcess process;
    QProcessEnvironment environment = profile.Environment();
    environment.insert(extra);
    process.setProcessEnvironment(environment);
    process.start(BuiltProgram(QStringLiteral("tilevista-fetch")), arguments);
    // A run that hangs for two minutes returns the default FetchRun, so every check of its exit
    // code fails.
    if (!process.waitForFinished(120000)) return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QByteArray FeedWithPictures(const FakeWebService& web) {
    const auto item = [&web](const char* title, const char* picture) {
        return QByteArray("<item><title>") + title + "</title><description>&lt;img src=\"" +
               web.Address(QLatin1String(picture)).toUtf8() + "\"&gt;</description></item>";
    };
    return "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>News</title>" +
           item("One", "/1.png") + item("Two", "/2.png") + item("Three", "/missing.png") +
           "</channel></rss>";
}

TEST(FetchTool, AFeedThatAnswersIsFetchedWithItsPictures) {
    TempProfile profile;
    FakeWebService web;
    // The feed is answered before the store is written, because the store's url needs the
    // service's address.
    web.Answer("/feed.xml", {.body = FeedWithPictures(web)});
    web.Answer("/1.png", {.body = EncodedPicture("PNG", 8)});
    web.Answer("/2.png", {.body = EncodedPicture("PNG", 9)});
    TestStore::AddSourceInUse(FeedKey, RssSource);
    // Adds url to the key that AddSourceInUse created, next to its type value.
    TestStore::Write("DataSources\\" + FeedKey, {{"url", web.Address("/feed.xml")}});

    const FetchRun run = RunFetch(profile, {FeedKey});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // 3 pictures are queued and 2 are downloaded, because /missing.png has no answer.
    EXPECT_EQ(run.out, FeedKey + " RSS: 3 items, 3 pictures queued, 2 downloaded, ok\n");

    // Unnamed, as the one source that enabled frames use: the pictures it holds are not queued
    // again, the one the service lacks is.
    const FetchRun again = RunFetch(profile, {});
    EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
    // Only /missing.png is queued again, and it downloads nothing because the service still lacks
    // it.
    EXPECT_EQ(again.out, FeedKey + " RSS: 3 items, 1 pictures queued, 0 downloaded, ok\n");
}

TEST(FetchTool, ASourceThatDeliversNothingSaysWhyInPlainWords) {
    struct Case {
        const char* name;
        FakeResponse feed;
        QString address;  // the feed's own when empty
        const char* reason;
    };
    // Each case keeps the same key and changes only the answer or the address, so only the reason
    // at the end of the report differs.
    const Case cases[] = {
        {"an error status", {.status = 404}, {}, "failed: HTTP status 404"},
        {"a feed that does not read",
         {.body = "<rss><channel><item><title>cut"},
         {},
         "failed: feed did not parse"},
        {"a web page where the feed was",
         {.body = "<!DOCTYPE html><html><head><meta charset=utf-8><title>Moved</title></head>"
                  "<body><p>Gone</body></html>"},
         {},
         "failed: not an RSS or Atom document: <html>"},
        {"no web address", {}, QStringLiteral("feeds/news.xml"), "failed: not a web address"},
        {"nobody listening",
         {},
         QStringLiteral("http://127.0.0.1:9/feed.xml"),
         "failed: could not connect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh profile and service for each case, so no items cached by an earlier case show up
        // in the counts.
        TempProfile profile;
        FakeWebService web;
        web.Answer("/feed.xml", c.feed);
        TestStore::AddSourceInUse(FeedKey, RssSource);
        TestStore::Write("DataSources\\" + FeedKey,
                         {{"url", c.address.isEmpty() ? web.Address("/feed.xml") : c.address}});
        const FetchRun run = RunFetch(profile, {FeedKey});
        EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
        // A failure still prints the counts, and with nothing cached they are all zero.
        EXPECT_EQ(run.out, FeedKey + " RSS: 0 items, 0 pictures queued, 0 downloaded, " +
                               QLatin1String(c.reason) + "\n");
    }
}

// A feed cut off midway keeps its whole items, and the report says it was repaired.
TEST(FetchTool, ABrokenFeedDeliversItsWholeItemsAsRepaired) {
    TempProfile profile;
    FakeWebService web;
    // The entities &nbsp; and &mdash; are not defined by XML, and the third item is never closed,
    // so parsing needs repair and keeps only the first two items.
    web.Answer(
        "/feed.xml",
        {.body = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel>"
                 "<item><title>One&nbsp;&mdash;</title></item><item><title>Two</title></item>"
                 "<item><title>Three, cut off"});
    TestStore::AddSourceInUse(FeedKey, RssSource);
    TestStore::Write("DataSources\\" + FeedKey, {{"url", web.Address("/feed.xml")}});
    const FetchRun run = RunFetch(profile, {FeedKey});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The repair is reported as ", repaired" after "ok", and the exit code stays 0.
    EXPECT_EQ(run.out, FeedKey + " RSS: 2 items, 0 pictures queued, 0 downloaded, ok, repaired\n");
    // libxml2 writes its messages as "parser error : ...", "encoding error : ...".
    EXPECT_FALSE(run.err.contains(" error : ")) << run.err.toStdString();
}

// Gives empty bytes for a file that is missing, so an empty result also shows that a file was
// never written.
QByteArray FileContent(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A feed or a picture that never ends is cut at its size limit; what the source held before
// stays, its cache file and the pictures it had included.
TEST(FetchTool, AnAnswerWithoutEndFailsAsTooLargeAndKeepsWhatCameBefore) {
    TempProfile profile;
    FakeWebService web;
    const auto feed = [&web](const QList<const char*>& pictures) {
        QByteArray items;
        for (const char* picture : pictures)
            items += QByteArray("<item><title>") + picture + "</title><description>&lt;img src=\"" +
                     web.Address(QLatin1String(picture)).toUtf8() + "\"&gt;</description></item>";
        return "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel>" + items + "</channel></rss>";
    };
    const QByteArray picture = EncodedPicture("PNG", 8);
    web.Answer("/1.png", {.body = picture});
    // The picture's bytes followed by 64 KiB of zeros, marked endless.
    web.Answer("/endless.png", {.body = picture + QByteArray(64 * 1024, '\0'), .endless = true});
    TestStore::AddSourceInUse(FeedKey, RssSource);
    TestStore::Write("DataSources\\" + FeedKey, {{"url", web.Address("/feed.xml")}});
    const DataFolders folders = DataFolders::Under({}, profile.DataFolder());
    // The cache file is named after the source key with .arr, inside the profile's RSS folder.
    const QString cacheFile = folders.rss + FeedKey + ".arr";

    web.Answer("/feed.xml", {.body = feed({"/1.png"})});
    // The first run sets the baseline that both cases compare against: one item, one picture file
    // and a cache file.
    const FetchRun first = RunFetch(profile, {FeedKey});
    ASSERT_EQ(first.out, FeedKey + " RSS: 1 items, 1 pictures queued, 1 downloaded, ok\n")
        << first.err.toStdString();
    const QByteArray cached = FileContent(cacheFile);
    ASSERT_FALSE(cached.isEmpty());
    const QStringList pictures = QDir(folders.rssImages).entryList(QDir::Files);
    ASSERT_EQ(pictures.size(), 1);

    struct Case {
        const char* what;
        FakeResponse feed;
        const char* line;
        bool feedDelivered;  // and with it a new cache file
    };
    // The cases run in order on the same profile. Each sees what the run before it left.
    const Case cases[] = {
        {"a feed without end",
         {.body = QByteArray(64 * 1024, ' '), .endless = true},
         " RSS: 1 items, 0 pictures queued, 0 downloaded, failed: answer too large\n",
         false},
        {"a picture without end",
         {.body = feed({"/1.png", "/endless.png"})},
         " RSS: 2 items, 1 pictures queued, 0 downloaded, failed: answer too large\n",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        web.Answer("/feed.xml", c.feed);
        const FetchRun run = RunFetch(profile, {FeedKey});
        EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
        EXPECT_EQ(run.out, FeedKey + QLatin1String(c.line));
        // The picture folder is unchanged: no partial file from the cut-off answer, and the old
        // picture keeps its bytes.
        EXPECT_EQ(QDir(folders.rssImages).entryList(QDir::Files), pictures);
        EXPECT_EQ(FileContent(folders.rssImages + pictures.first()), picture);
        // A feed that arrives writes a new cache, so the old cache content is checked only when
        // the feed failed.
        if (!c.feedDelivered) {
            EXPECT_EQ(FileContent(cacheFile), cached);
        }
    }
}

TEST(FetchTool, InstagramPhotosAreFetchedForTheSignedInAccountAndAnExpiredTokenIsNamed) {
    TempProfile profile;
    FakeInstagram fake;
    QProcessEnvironment service;
    // Points the tool's Instagram requests at the fake service for these runs only.
    service.insert("TILEVISTA_INSTAGRAM_ADDRESS", fake.BaseAddress());
    const QString token = QStringLiteral("tok-secret-123");
    // The token is stored enciphered, in the same form the login window stores it.
    TestStore::Write(
        "Instagram\\Accounts\\4242",
        {{"access_token", StoredTokenCipher::OfProgram().Encipher(token)}, {"username", "anna"}});
    TestStore::AddSourceInUse(InstagramKey, InstagramPhotosSource);
    TestStore::Write("DataSources\\" + InstagramKey, {{"id", "4242"}});
    fake.Web().Answer("/1.png", {.body = EncodedPicture("PNG", 8)});
    fake.Web().Answer("/2.png", {.body = EncodedPicture("PNG", 9)});
    // The video has a relative picture address, and it counts as an item but is not queued. So the
    // three items queue two pictures.
    fake.SetMedia("media/popular", {{.id = "1", .standard = fake.Web().Address("/1.png")},
                                    {.id = "v", .type = "video", .standard = "/v.png"}});
    fake.SetMedia("users/self/feed", {{.id = "2", .standard = fake.Web().Address("/2.png")}});

    const FetchRun run = RunFetch(profile, {InstagramKey}, service);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out,
              InstagramKey + " Instagram photos: 3 items, 2 pictures queued, 2 downloaded, ok\n");
    ASSERT_FALSE(fake.RequestsTo("media/popular").isEmpty());
    // The request ends with the plain token, so the tool deciphers the stored value before using
    // it.
    EXPECT_TRUE(
        fake.RequestsTo("media/popular").first().target.endsWith("access_token=" + token.toUtf8()));

    // The token no longer works: the media of the last fetch stay, the reason is named.
    fake.Answer("media/popular", FakeInstagram::Error(400, "OAuthAccessTokenException"));
    fake.Answer("users/self/feed", FakeInstagram::Error(400, "OAuthAccessTokenException"));
    const FetchRun expired = RunFetch(profile, {InstagramKey}, service);
    EXPECT_EQ(expired.exitCode, 1);
    // The three items from the last fetch are still reported, and nothing new is queued.
    EXPECT_EQ(expired.out, InstagramKey +
                               " Instagram photos: 3 items, 0 pictures queued, 0 "
                               "downloaded, failed: expired token\n");
    // The token never appears in the output or the error text.
    EXPECT_FALSE((expired.out + expired.err).contains(token));
}

// The account as the login window stores it, its token and secret enciphered.
void AddTwitterAccount(const QString& tokenSecret) {
    const StoredTokenCipher cipher = StoredTokenCipher::OfProgram();
    // The values are written in full on each call, so a second call replaces the stored token
    // secret.
    TestStore::Write("Twitter\\Accounts\\77",
                     {{"oauth_token", cipher.Encipher(FakeTwitter::AccessToken)},
                      {"oauth_token_secret", cipher.Encipher(tokenSecret)},
                      {"screen_name", "me"},
                      {"enabled", true}});
}

TEST(FetchTool, TwitterSourcesAreFetchedWithSignedRequestsAndARejectedOneSaysSo) {
    TempProfile profile;
    FakeTwitter twitter;
    // The service address and consumer credentials, set for the rest of this test.
    const ScopedEnvironment address("TILEVISTA_TWITTER_ADDRESS", twitter.Address().toUtf8());
    const ScopedEnvironment key("TILEVISTA_TWITTER_CONSUMER_KEY", FakeTwitter::ConsumerKey);
    const ScopedEnvironment secret("TILEVISTA_TWITTER_CONSUMER_SECRET",
                                   FakeTwitter::ConsumerSecret);
    // Each tweet carries an avatar and a banner address, so two tweets mean four pictures.
    const auto tweet = [&twitter](const char* id, const char* avatar, const char* banner) {
        return QByteArray("{\"id_str\":\"") + id + "\",\"text\":\"hello\",\"user\":{" +
               "\"screen_name\":\"a\",\"profile_image_url_https\":\"" +
               twitter.Web().Address(QLatin1String(avatar)).toUtf8() +
               "\",\"profile_banner_url\":\"" +
               twitter.Web().Address(QLatin1String(banner)).toUtf8() + "\"}}";
    };
    twitter.Web().Answer("/1.1/statuses/home_timeline.json",
                         {.body = "[" + tweet("1", "/a_normal.png", "/b1") + "," +
                                  tweet("2", "/c.png", "/b2") + "]"});
    // The fake answers /a_bigger.png and /b1/mobile, not the addresses in the tweets, so the
    // expected counts depend on the tool asking for those variants. Nothing answers for /b2, which
    // leaves 3 of 4 downloaded.
    twitter.Web().Answer("/a_bigger.png", {.body = EncodedPicture("PNG", 8)});
    twitter.Web().Answer("/b1/mobile", {.body = EncodedPicture("PNG", 9)});
    twitter.Web().Answer("/c.png", {.body = EncodedPicture("PNG", 7)});
    twitter.Web().Answer("/1.1/trends/place.json",
                         {.body = R"([{"trends":[{"name":"One"},{"name":"Two"}]}])"});
    AddTwitterAccount(FakeTwitter::AccessTokenSecret);
    TestStore::AddSourceInUse(TweetsKey, TwitterTweetsSource);
    TestStore::Write("DataSources\\" + TweetsKey, {{"user_id", "77"}});
    TestStore::AddSourceInUse(TrendsKey, TwitterTrendsSource);
    // The trends source needs a woeid as well as the account.
    TestStore::Write("DataSources\\" + TrendsKey, {{"user_id", "77"}, {"woeid", "1"}});

    const FetchRun run = RunFetch(profile, {TweetsKey, TrendsKey});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out,
              TweetsKey + " Twitter tweets: 2 items, 4 pictures queued, 3 downloaded, ok\n" +
                  TrendsKey + " Twitter trends: 2 items, 0 pictures queued, 0 downloaded, ok\n");
    // Every signed request was accepted by the fake.
    EXPECT_EQ(twitter.Rejected(), 0);

    // A token secret the service does not take: the last tweets and trends stay, and neither the
    // token nor a secret is printed.
    AddTwitterAccount(QStringLiteral("not the secret"));
    const FetchRun rejected = RunFetch(profile, {TweetsKey, TrendsKey});
    EXPECT_EQ(rejected.exitCode, 1);
    // Both sources keep their two items from the earlier run and report the same failure.
    EXPECT_EQ(rejected.out,
              TweetsKey +
                  " Twitter tweets: 2 items, 0 pictures queued, 0 downloaded, failed: signature "
                  "rejected\n" +
                  TrendsKey +
                  " Twitter trends: 2 items, 0 pictures queued, 0 downloaded, failed: signature "
                  "rejected\n");
    // Checks both output streams for the access token, the consumer secret and the wrong token
    // secret.
    for (const QString& text : {rejected.out, rejected.err})
        for (const char* secretText :
             {FakeTwitter::AccessToken, FakeTwitter::ConsumerSecret, "not the secret"})
            EXPECT_FALSE(text.contains(QLatin1String(secretText))) << text.toStdString();
}

TEST(FetchTool, ComputerPhotosAreListedAndAMissingFolderIsNamedAsTheReason) {
    TempProfile profile;
    const QString photos = profile.Root() + "/photos";
    ASSERT_TRUE(QDir().mkpath(photos));
    for (const char* name : {"/a.png", "/b.png"}) {
        QFile file(photos + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Both files hold the same 6-pixel PNG.
        file.write(EncodedPicture("PNG", 6));
    }
    TestStore::AddSourceInUse(PhotosKey, ComputerPhotosSource);
    TestStore::AddPhotoFolder(PhotosKey, "Folder1", photos, false);
    const FetchRun run = RunFetch(profile, {PhotosKey});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Local files are listed as items, but none are queued or downloaded.
    EXPECT_EQ(run.out,
              PhotosKey + " computer photos: 2 items, 0 pictures queued, 0 downloaded, ok\n");

    ASSERT_TRUE(QDir(photos).removeRecursively());
    const FetchRun gone = RunFetch(profile, {PhotosKey});
    EXPECT_EQ(gone.exitCode, 1);
    // Unlike the web sources above, the count drops to 0 items when the folder is gone.
    EXPECT_EQ(gone.out, PhotosKey +
                            " computer photos: 0 items, 0 pictures queued, 0 downloaded, "
                            "failed: no enabled folder exists\n");
}

TEST(FetchTool, AnUnknownKeyFailsWhileTheOtherSourcesAreStillFetched) {
    TempProfile profile;
    const QString photos = profile.Root() + "/photos";
    ASSERT_TRUE(QDir().mkpath(photos));
    TestStore::AddSourceInUse(PhotosKey, ComputerPhotosSource);
    TestStore::AddPhotoFolder(PhotosKey, "Folder1", photos, false);
    // The unknown key is reported first, in argument order, and the photos key is still fetched.
    // One failure is enough for exit code 1.
    const FetchRun run = RunFetch(profile, {"{no-such-source}", PhotosKey});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "{no-such-source}: no such data source\n" + PhotosKey +
                           " computer photos: 0 items, 0 pictures queued, 0 downloaded, ok\n");
}

TEST(FetchTool, HelpAndBadArguments) {
    TempProfile profile;
    const FetchRun help = RunFetch(profile, {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("usage: tilevista-fetch [KEY...]")) << help.out.toStdString();

    const FetchRun bad = RunFetch(profile, {"--quick"});
    // A bad option exits with 2 and writes nothing to standard output.
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(bad.err.startsWith("tilevista-fetch: unknown option --quick"))
        << bad.err.toStdString();
    EXPECT_TRUE(bad.out.isEmpty());

    // A store whose frames use no source has nothing to fetch.
    const FetchRun nothing = RunFetch(profile, {});
    // With no arguments and no frames in the store, the tool exits with 1 and explains why on
    // stderr.
    EXPECT_EQ(nothing.exitCode, 1);
    EXPECT_TRUE(nothing.err.contains("no enabled frame uses a data source"))
        << nothing.err.toStdString();
}

}  // namespace

TEST(FetchTool, AFacebookPhotosSourceReportsItsPhotosOrAnExpiredTokenInPlainWords) {
    struct Case {
        const char* what;
        const char* token;
        bool friendsKnown;  // else a fresh profile: the tool asks for the friends first
        int exitCode;
        QString outcome;
        const char* warning;
    };
    // Each case pairs a token with a profile that either has or lacks a stored friends list. Only
    // the fresh profile with a rejected token prints a warning.
    const Case cases[] = {
        {"a token Facebook takes", FakeFacebook::AcceptedToken, true, 0,
         "4 items, 4 pictures queued, 4 downloaded, ok", ""},
        {"a token Facebook no longer takes", "old-token", true, 1,
         "0 items, 0 pictures queued, 0 downloaded, failed: expired token", ""},
        {"a fresh profile", FakeFacebook::AcceptedToken, false, 0,
         "4 items, 4 pictures queued, 4 downloaded, ok", ""},
        {"a fresh profile whose token Facebook no longer takes", "old-token", false, 1,
         "0 items, 0 pictures queued, 0 downloaded, failed: no friends known for the account yet",
         "warning: The Facebook account Dana stopped working"},
    };
    for (const Case& c : cases) {
        TempProfile profile;
        FakeFacebook facebook;
        // Two friends with two photos each give the 4 items. Every photo is served from the one
        // /picture.jpg.
        facebook.AddFriends(2);
        facebook.GiveEachFriendPhotos(2);
        facebook.Web().Answer("/picture.jpg", {.body = EncodedPicture("JPEG", 8)});
        ScopedEnvironment address("TILEVISTA_FACEBOOK_ADDRESS", facebook.Address().toUtf8());
        const StoredTokenCipher cipher = StoredTokenCipher::OfProgram();
        TestStore::Write("Facebook\\Accounts\\4",
                         {{"access_token", cipher.Encipher(QLatin1String(c.token))},
                          {"name", QStringLiteral("Dana")}});
        // The friends file for account 4, which lives under the profile's facebook/ folder.
        const QString friendsFile = FacebookFriendsFile(profile.DataFolder() + "facebook/", 4);
        if (c.friendsKnown) {
            TFacebookFriends friends(2);
            friends[0].uid = 100000;
            friends[1].uid = 100001;
            // Stores friends with the uids 100000 and 100001, so the tool skips asking for them.
            ASSERT_TRUE(SaveValue(friendsFile, friends));
        }
        TestStore::AddSourceInUse(PhotosKey, FacebookPhotosSource);
        TestStore::Write("DataSources\\" + PhotosKey, {{"uid", QStringLiteral("4")}});

        const FetchRun run = RunFetch(profile, {PhotosKey});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what << run.err.toStdString();
        EXPECT_EQ(run.out, PhotosKey + " Facebook photos: " + c.outcome + "\n") << c.what;
        EXPECT_FALSE(run.out.contains(QLatin1String(c.token))) << c.what;
        EXPECT_FALSE(run.err.contains(QLatin1String(c.token))) << c.what;
        // An empty warning always matches, so only the last case checks stderr for a specific
        // text.
        EXPECT_TRUE(run.err.contains(QLatin1String(c.warning))) << c.what << run.err.toStdString();
        // On a fresh profile the friends file exists after the run only when the run succeeded.
        if (!c.friendsKnown) EXPECT_EQ(QFileInfo::exists(friendsFile), c.exitCode == 0) << c.what;
    }
}

/*
 * Tests the Twitter tweets and trends sources end to end against a local fake Twitter service.
 * Each fixture points the sources at that fake through environment variables, registers fetch
 * starters on a FeedFixture scheduler and gives it one account. A refresh then signs and sends the
 * API request, parses the JSON answer into the entry and a cache file, and queues the profile
 * pictures for download. Other tests call the text and picture helpers directly, and some check
 * that failed, empty or stopped fetches leave the previous data and cache file in place.
 */
#include "TwitterTrendsSource.h"
#include "TwitterTweetsSource.h"

#include "CacheFiles.h"
#include "FakeTwitter.h"
#include "FeedFixture.h"
#include "PictureCache.h"
#include "QtPrinters.h"
#include "ScopedEnvironment.h"
#include "ServiceTimes.h"
#include "SourceCaches.h"
#include "TestPictures.h"
#include "TextUtilities.h"

#include <QElapsedTimer>
#include <QFile>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

// Sources find their account by this id, so a user_id of "77" matches the fixture's account and
// any other value does not.
constexpr qint64 AccountId = 77;
const char* const Created = "Wed Aug 27 13:08:45 +0000 2008";

// Builds a user object whose id_str needs more than a double's precision, and whose banner key is
// left out entirely when no banner is given.
json Author(const std::string& screenName, const std::string& avatarHttps,
            const std::string& avatarHttp, const std::string& banner = {}) {
    json user = {{"id_str", "9007199254740993"},
                 {"screen_name", screenName},
                 {"name", screenName + " N."},
                 {"profile_image_url_https", avatarHttps},
                 {"profile_image_url", avatarHttp},
                 {"followers_count", 12},
                 {"protected", true},
                 {"entities", {{"url", {{"urls", {{{"url", "http://t.co/u"}}}}}}}}};
    if (!banner.empty()) user["profile_banner_url"] = banner;
    return user;
}

// The numeric "id" is set to 1.0 so that the expected id can only come from id_str. The entities
// give one hashtag with indices, one mention whose id does not fit a signed 64-bit integer, no
// urls and one photo with a large size.
json Tweet(const std::string& id, const std::string& text, const json& user, int retweets = 0) {
    return {{"id_str", id},
            {"id", 1.0},
            {"text", text},
            {"created_at", Created},
            {"retweet_count", retweets},
            {"favorited", true},
            {"in_reply_to_user_id_str", "5"},
            {"entities",
             {{"hashtags", {{{"text", "sun"}, {"indices", {3, 7}}}}},
              {"user_mentions", {{{"id_str", "18446744073709551615"}, {"screen_name", "bob"}}}},
              {"urls", json::array()},
              {"media",
               {{{"id_str", "66"},
                 {"type", "photo"},
                 {"sizes", {{"large", {{"w", 1024}, {"h", 768}, {"resize", "fit"}}}}}}}}}},
            {"user", user}};
}

// Serializes the JSON to a compact string for the fake's response body.
QByteArray Body(const json& answer) {
    return QByteArray::fromStdString(answer.dump());
}

// Everything after the first '?' is split on '&', keeping the text before each '='. With no '?',
// indexOf gives -1 and mid(0) keeps the whole target. A piece without '=' is kept whole, because
// left(-1) returns the full string.
QStringList QueryNames(const QByteArray& target) {
    QStringList names;
    for (const QByteArray& piece : target.mid(target.indexOf('?') + 1).split('&'))
        names << QString::fromUtf8(piece.left(piece.indexOf('=')));
    return names;
}

// Members are built in declaration order, so twitter exists before the ScopedEnvironment members
// read its address. The variables set here point the sources at the fake service and its consumer
// key and secret.
class TwitterSourcesTest : public testing::Test {
protected:
    // Both starters hand their results over through f.HandOver(). The account carries the fake's
    // own token and token secret, so its signatures are accepted.
    TwitterSourcesTest() {
        f.scheduler.SetFetchStarter(TwitterTweetsSource,
                                    [this](TDataSourceList& entry, DataModuleAccess& dm) {
                                        StartTwitterTweetsFetch(entry, dm, f.HandOver());
                                    });
        f.scheduler.SetFetchStarter(TwitterTrendsSource,
                                    [this](TDataSourceList& entry, DataModuleAccess& dm) {
                                        StartTwitterTrendsFetch(entry, dm, f.HandOver());
                                    });
        f.twitterAccounts << TTwitterAccount{false, AccountId, FakeTwitter::AccessToken,
                                             FakeTwitter::AccessTokenSecret, "me"};
    }

    // The cache path for the fixture's single source key under the fixture's folders.
    QString CacheFile(DataSourceType type) const {
        return SourceCacheFile(type, QLatin1String(FeedFixture::SourceKey), {}, f.Folders());
    }
    // Turns a path into a full address on the fake web server.
    QString Picture(const char* path) const { return twitter.Web().Address(QLatin1String(path)); }
    // Keeps only the /1.1/ API calls, leaving out picture downloads made by the same fake.
    QList<FakeRequest> ApiRequests() const {
        QList<FakeRequest> api;
        for (const FakeRequest& r : twitter.Web().Requests())
            if (r.target.startsWith("/1.1/")) api << r;
        return api;
    }

    FeedFixture f;
    FakeTwitter twitter;
    ScopedEnvironment address{"TILEVISTA_TWITTER_ADDRESS", twitter.Address().toUtf8()};
    ScopedEnvironment key{"TILEVISTA_TWITTER_CONSUMER_KEY", FakeTwitter::ConsumerKey};
    ScopedEnvironment secret{"TILEVISTA_TWITTER_CONSUMER_SECRET", FakeTwitter::ConsumerSecret};
};

// Alice has only an https avatar plus a banner, and bob has only an http avatar. The fake answers
// only at the picture paths the source is expected to fetch: alice's _bigger avatar, her banner's
// /mobile size and bob's unchanged _NORMAL avatar.
TEST_F(TwitterSourcesTest, TheHomeTimelineBecomesTweetsWithTheirPicturesInTheAnswersOrder) {
    const json alice = Author("alice", Picture("/pics/alice_normal.png").toStdString(), "",
                              Picture("/banners/alice").toStdString());
    const json bob = Author("bob", "", Picture("/pics/bob_NORMAL.png").toStdString());
    twitter.Web().Answer(
        "/1.1/statuses/home_timeline.json",
        {.body = Body({Tweet("1234567890123456789", "Sunny :)", alice, 3),
                       Tweet("1234567890123456789", "Sunny :)", alice, 3), Tweet("2", "", bob)})});
    twitter.Web().Answer("/pics/alice_bigger.png", {.body = EncodedPicture("PNG", 8)});
    twitter.Web().Answer("/banners/alice/mobile", {.body = EncodedPicture("JPEG", 9)});
    twitter.Web().Answer("/pics/bob_NORMAL.png", {.body = EncodedPicture("PNG", 7)});
    f.AddSource(TwitterTweetsSource, {{"user_id", QString::number(AccountId)}});

    ASSERT_TRUE(f.Refresh());
    EXPECT_EQ(f.Entry().problem, "");
    EXPECT_EQ(twitter.Rejected(), 0);
    const TTwitterTweets& tweets = f.Entry().twitterTweets;
    ASSERT_EQ(tweets.size(), 3) << "a tweet that comes twice is kept twice";
    EXPECT_EQ(tweets[0], tweets[1]);
    const TTwitterTweet& first = tweets[0];
    EXPECT_EQ(first.id, 1234567890123456789);
    EXPECT_EQ(first.created_at, ParseTwitterTime(QLatin1String(Created)));
    EXPECT_NE(first.created_at, 0);
    EXPECT_TRUE(first.favorited);
    EXPECT_EQ(first.in_reply_to_user_id, 5);
    EXPECT_EQ(first.retweet_count, 3);
    ASSERT_EQ(first.entities.hashtags.size(), 1);
    EXPECT_EQ(first.entities.hashtags[0].indices, (TTwitterTweetEntitiesIndices{3, 7}));
    EXPECT_EQ(first.entities.user_mentions.value(0).id, -1) << "the 64-bit id rule";
    EXPECT_TRUE(first.entities.urls.isEmpty());
    EXPECT_EQ(first.entities.media.value(0).sizes.large.w, 1024);
    EXPECT_EQ(first.user.id, 9007199254740993) << "beyond what a double holds";
    EXPECT_TRUE(first.user.protected_);
    EXPECT_EQ(first.user.entities.url.value(0).url, "http://t.co/u");
    // The author text is the caption, then a second line with the user's name.
    EXPECT_EQ(first.author_text, "by alice\r\nalice N.");
    // ":)" in the tweet text is replaced by a smiley, and the retweet count gets its own block
    // between blank lines.
    EXPECT_TRUE(first.info_text.startsWith(QString::fromUtf8("Sunny ☺\r\n\r\n3 retweets\r\n\r\n")))
        << first.info_text.toStdString();

    EXPECT_EQ(first.user.avatar_url, Picture("/pics/alice_bigger.png"));
    EXPECT_EQ(first.user.avatar_cache_name, MD5Name(first.user.avatar_url));
    EXPECT_EQ(first.user.banner_mobile_url, Picture("/banners/alice/mobile"));
    EXPECT_EQ(tweets[2].user.avatar_url, Picture("/pics/bob_NORMAL.png")) << "only the exact case";
    EXPECT_TRUE(tweets[2].user.banner_mobile_url.isEmpty());
    EXPECT_TRUE(tweets[2].user.banner_cache_name.isEmpty());

    // Not yet cached, alice's pictures are queued once per tweet.
    const QString folder = f.Folders().twitterImages;
    // A queue entry is the pictures folder, then the URL, then '=', then the cache name.
    const auto queued = [&](const TTwitterTweetUser& user, bool banner) {
        return folder + (banner ? user.banner_mobile_url : user.avatar_url) + '=' +
               (banner ? user.banner_cache_name : user.avatar_cache_name);
    };
    // Alice's avatar and banner are queued once for each of her two identical tweets. Bob has no
    // banner, so only his avatar is queued.
    EXPECT_EQ(f.queued, (QStringList{queued(first.user, false), queued(first.user, true),
                                     queued(first.user, false), queued(first.user, true),
                                     queued(tweets[2].user, false)}));
    // Downloads run on their own, so the test polls for up to 10000 ms until all three pictures
    // are found in the folder.
    EXPECT_TRUE(PollUntil(
        [&] {
            return !FindCachedPicture(first.user.avatar_cache_name, folder).isEmpty() &&
                   !FindCachedPicture(first.user.banner_cache_name, folder).isEmpty() &&
                   !FindCachedPicture(tweets[2].user.avatar_cache_name, folder).isEmpty();
        },
        10000));

    TTwitterTweets cached;
    ASSERT_TRUE(LoadValue(CacheFile(TwitterTweetsSource), cached));
    EXPECT_EQ(cached, tweets);

    // One signed GET with every OAuth parameter in its query, sorted, and no Authorization.
    const QList<FakeRequest> api = ApiRequests();
    ASSERT_EQ(api.size(), 1);
    EXPECT_EQ(api[0].method, "GET");
    EXPECT_TRUE(api[0].Header("Authorization").isEmpty());
    // The expected names are in alphabetical order, with the request options and the OAuth fields
    // mixed together.
    EXPECT_EQ(QueryNames(api[0].target),
              (QStringList{"contributor_details", "count", "include_entities", "oauth_consumer_key",
                           "oauth_nonce", "oauth_signature", "oauth_signature_method",
                           "oauth_timestamp", "oauth_token", "oauth_version"}));
    EXPECT_TRUE(api[0].target.startsWith(
        "/1.1/statuses/home_timeline.json?contributor_details=true&count=200&"
        "include_entities=true&oauth_consumer_key=fake-consumer-key&"));

    // Pictures in the folder are not queued again.
    f.queued.clear();
    // The second refresh runs at a later fixture time. Its pictures are already in the folder, so
    // none is queued.
    f.now += 1;
    ASSERT_TRUE(f.Refresh());
    EXPECT_TRUE(f.queued.isEmpty()) << f.queued.join(' ').toStdString();
}

// TweetsType is rewritten in the test store before each refresh, so one source visits each
// timeline in turn.
TEST_F(TwitterSourcesTest, EachTweetsTypeReadsItsTimeline) {
    struct Case {
        int type;
        const char* path;  // none: no request
        const char* count;
    };
    // Type 1 reads mentions with count=200 and type 2 reads retweets of me with count=100. Type 7
    // is expected to send no request at all.
    const Case cases[] = {{1, "/1.1/statuses/mentions_timeline.json", "count=200"},
                          {2, "/1.1/statuses/retweets_of_me.json", "count=100"},
                          {7, nullptr, nullptr}};
    const json tweet = Tweet("1", "hello", Author("a", "", ""));
    twitter.Web().Answer("/1.1/statuses/mentions_timeline.json",
                         {.body = Body(json::array({tweet}))});
    // This answer holds two tweets. After the unknown type 7, the entry must still hold them,
    // which is what the final check counts.
    twitter.Web().Answer("/1.1/statuses/retweets_of_me.json", {.body = Body({tweet, tweet})});
    f.AddSource(TwitterTweetsSource, {{"user_id", QString::number(AccountId)}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        TestStore::Write(QStringLiteral("DataSources\\") + FeedFixture::SourceKey,
                         {{"TweetsType", c.type}});
        // The request count taken before each refresh shows whether that refresh sent exactly one
        // request or none.
        const qsizetype before = ApiRequests().size();
        f.now += 1;
        ASSERT_TRUE(f.Refresh());
        if (!c.path) {
            EXPECT_EQ(ApiRequests().size(), before);
            EXPECT_EQ(f.Entry().problem, "unknown timeline type");
            continue;
        }
        ASSERT_EQ(ApiRequests().size(), before + 1);
        const QByteArray target = ApiRequests().last().target;
        EXPECT_TRUE(target.startsWith(c.path)) << target.toStdString();
        EXPECT_TRUE(target.contains(c.count));
        EXPECT_EQ(f.Entry().problem, "");
    }
    EXPECT_EQ(twitter.Rejected(), 0);
    EXPECT_EQ(f.Entry().twitterTweets.size(), 2) << "an unknown type keeps the last tweets";
}

// Captions are templates whose <#retweets>, <#ago> and <#datetime> markers are filled in. The
// blocks are joined by blank lines ("\r\n\r\n").
TEST(TweetTexts, TheInfoTextHasTheTextTheRetweetsAndTheCreationBlocks) {
    const TweetCaptions captions{"by", "<#retweets> retweets", "<#ago> ago, <#datetime>"};
    const TDateTime created = ParseTwitterTime(QLatin1String(Created));
    // TDateTime counts days, so 90061 seconds is added as a fraction of a day. That is
    // 86400+3600+60+1, one day, one hour, one minute and one second, and the expected block shows
    // only "1d 1h".
    const TDateTime now = created + 90061.0 / 86400;
    const QString createdBlock = "1d 1h ago, " + TimeAgo(TimeAgoStyle::DateTime, created, now);
    // For the long case, the expected text keeps 30 words, which is 149 characters with no
    // trailing space, and then adds "...".
    const QString longText = QString("word ").repeated(40);  // 200 characters
    struct Case {
        const char* name;
        QString text;
        int retweets;
        QString info;
        bool timed = true;  // else the tweet has no creation time
    };
    // A retweet count of 0 drops the retweets block, 150000 is written as "150k", and a created_at
    // of 0 drops the creation block.
    const Case cases[] = {
        {"no retweets: two blocks", "Hi <3", 0, QString::fromUtf8("Hi ♥\r\n\r\n") + createdBlock},
        {"retweets in short form", "Hi", 150000, "Hi\r\n\r\n150k retweets\r\n\r\n" + createdBlock},
        {"no text: only the creation", "", 0, createdBlock},
        {"a long text is cut after a whole word", longText, 1,
         QString("word ").repeated(29) + "word...\r\n\r\n1 retweets\r\n\r\n" + createdBlock},
        {"no time: no creation block", "Hi", 2, "Hi\r\n\r\n2 retweets", false},
        {"neither text nor time", "", 0, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTwitterTweet tweet;
        tweet.text = c.text;
        tweet.retweet_count = c.retweets;
        tweet.created_at = c.timed ? created : 0;
        tweet.user.screen_name = "ann";
        SetTweetTexts(tweet, captions, now);
        EXPECT_EQ(tweet.info_text, c.info);
        EXPECT_EQ(tweet.author_text, "by ann") << "no name, no second line";
    }
}

// "_normal" and "_mini" become "_bigger", but a file name with only "_NORMAL" is left as it is. In
// the second case the directory's "_NORMAL" is replaced as well. An https value that is not an
// address falls back to the http one. A banner gets "/mobile" appended.
TEST(TweetPictures, TheAvatarIsTakenLargerAndTheBannerAtItsMobileSize) {
    struct Case {
        const char* https;
        const char* http;
        const char* banner;
        const char* avatar;
        const char* mobile;
    };
    const Case cases[] = {
        {"https://p/a_normal.png", "http://p/b_normal.png", "", "https://p/a_bigger.png", ""},
        {"https://p/_NORMAL.x/a_normal.png", "", "", "https://p/_bigger.x/a_bigger.png", ""},
        {"https://p/a_NORMAL.png", "", "", "https://p/a_NORMAL.png", ""},
        {"https://p/a_mini.png", "", "", "https://p/a_bigger.png", ""},
        {"https://p/a.png", "", "https://b/1", "https://p/a.png", "https://b/1/mobile"},
        {"p/a_normal.png", "http://p/b_normal.png", "", "http://p/b_bigger.png", ""},
        {"", "", "banner", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.https);
        TTwitterTweetUser user;
        user.profile_image_url_https = c.https;
        user.profile_image_url = c.http;
        user.profile_banner_url = c.banner;
        SetTweetPictures(user);
        EXPECT_EQ(user.avatar_url, QLatin1String(c.avatar));
        // An empty expected URL means an empty cache name. Otherwise the cache name is the MD5Name
        // of the URL.
        EXPECT_EQ(user.avatar_cache_name, *c.avatar ? MD5Name(c.avatar) : QString());
        EXPECT_EQ(user.banner_mobile_url, QLatin1String(c.mobile));
        EXPECT_EQ(user.banner_cache_name, *c.mobile ? MD5Name(c.mobile) : QString());
    }
}

// The bytes of a file holding the old value are kept. Each case writes the same value into its own
// fixture's cache, and that file must still hold exactly these bytes after the failed refresh.
TEST_F(TwitterSourcesTest, AFailedTimelineKeepsThePreviousTweetsAndCacheFile) {
    TTwitterTweet old;
    old.text = "from before";
    ASSERT_TRUE(SaveValue(CacheFile(TwitterTweetsSource), TTwitterTweets{old}));
    QFile cacheFile(CacheFile(TwitterTweetsSource));
    ASSERT_TRUE(cacheFile.open(QIODevice::ReadOnly));
    const QByteArray cachedBytes = cacheFile.readAll();
    cacheFile.close();

    struct Case {
        const char* name;
        FakeResponse answer;
        TTwitterAccount account;
        const char* problem;
    };
    const TTwitterAccount good{true, AccountId, FakeTwitter::AccessToken,
                               FakeTwitter::AccessTokenSecret, "me"};
    const TTwitterAccount wrongSecret{true, AccountId, FakeTwitter::AccessToken, "wrong", "me"};
    const TTwitterAccount unknownToken{true, AccountId, "revoked", "s", "me"};
    // The first two cases get a valid answer body, so only the fake's check of the token causes
    // the failure. In the last case the body arrives four bytes at a time, one minute apart, so
    // the source must give up on its own.
    const Case cases[] = {
        {"a wrong token secret", {.body = "[]"}, wrongSecret, "signature rejected"},
        {"a token the service no longer knows", {.body = "[]"}, unknownToken, "expired token"},
        {"an error status", {.status = 500, .body = "oops"}, good, "HTTP status 500"},
        {"garbage", {.body = "\x89garbage{["}, good, "answer was not JSON"},
        {"an error object",
         {.body = R"({"errors":[{"code":88}]})"},
         good,
         "answer was not a list of tweets"},
        {"an empty timeline", {.body = "[]"}, good, "no tweets"},
        {"headers, then silence",
         {.body = "[{\"id_str\":\"1\",\"text\":\"cut", .pieceBytes = 4, .pieceIntervalMs = 60000},
         good,
         "no answer in time"},
    };
    // Each case gets a fresh fixture and account, but all cases share the one fake, whose answer
    // for the timeline path is replaced each time.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FeedFixture fixture;
        fixture.scheduler.SetFetchStarter(
            TwitterTweetsSource, [&fixture](TDataSourceList& entry, DataModuleAccess& dm) {
                StartTwitterTweetsFetch(entry, dm, fixture.HandOver());
            });
        fixture.twitterAccounts << c.account;
        ASSERT_TRUE(SaveValue(
            SourceCacheFile(TwitterTweetsSource, FeedFixture::SourceKey, {}, fixture.Folders()),
            TTwitterTweets{old}));
        twitter.Web().Answer("/1.1/statuses/home_timeline.json", c.answer);
        fixture.AddSource(TwitterTweetsSource, {{"user_id", QString::number(AccountId)}});
        ASSERT_EQ(fixture.Entry().twitterTweets, TTwitterTweets{old});

        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(fixture.Refresh());
        // The slow-body case must end in under 15 s even though its body would take far longer to
        // arrive.
        EXPECT_LT(clock.elapsed(), 15000);
        EXPECT_EQ(fixture.Entry().problem, QLatin1String(c.problem));
        EXPECT_EQ(fixture.Entry().twitterTweets, TTwitterTweets{old});
        EXPECT_EQ(fixture.Entry().lastCheck, fixture.now) << "due again after its interval";
        QFile file(
            SourceCacheFile(TwitterTweetsSource, FeedFixture::SourceKey, {}, fixture.Folders()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), cachedBytes);
        // The problem text must not mention the secret, even when the token secret was wrong.
        EXPECT_FALSE(fixture.Entry().problem.contains("secret"));
    }
}

// No account has user_id 78, so the problem is set before any request is sent.
TEST_F(TwitterSourcesTest, WithoutItsAccountNothingStarts) {
    f.AddSource(TwitterTweetsSource, {{"user_id", QStringLiteral("78")}});
    f.scheduler.RefreshDueDataSources();
    EXPECT_TRUE(f.Entry().busy);
    EXPECT_EQ(f.Entry().problem, "no Twitter account with that user_id");
    EXPECT_TRUE(twitter.Web().Requests().isEmpty());
}

// The answer is held back for 1500 ms. The test waits until the fake has seen the request and then
// stops the workers while the answer is still pending.
TEST_F(TwitterSourcesTest, AStoppedFetchHandsNothingOverAndWritesNoCache) {
    twitter.Web().Answer(
        "/1.1/statuses/home_timeline.json",
        {.body = Body(json::array({Tweet("1", "late", Author("a", "", ""))})), .delayMs = 1500});
    f.AddSource(TwitterTweetsSource, {{"user_id", QString::number(AccountId)}});
    f.scheduler.RefreshDueDataSources();
    ASSERT_TRUE(PollUntil([&] { return !twitter.Web().Requests().isEmpty(); }, 5000));
    QElapsedTimer clock;
    clock.start();
    f.scheduler.StopWorkers(std::chrono::milliseconds(5000));
    // StopWorkers is allowed 5000 ms, but it must return in under 1000 ms.
    EXPECT_LT(clock.elapsed(), 1000) << "the transfer is aborted, not waited for";
    // Runs any hand-over already queued to the event loop, so the checks below also cover results
    // that would arrive late.
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.Entry().twitterTweets.isEmpty());
    EXPECT_FALSE(QFile::exists(CacheFile(TwitterTweetsSource)));
}

// Wraps the trends in the one-element array the trends endpoint returns, with fixed as_of,
// created_at and one location.
json TrendsAnswer(const json& trends) {
    return json::array({{{"as_of", "2012-10-21T19:35:03Z"},
                         {"created_at", "2012-10-21T19:31:14Z"},
                         {"trends", trends},
                         {"locations", {{{"name", "Worldwide"}, {"woeid", 1}}}}}});
}

// The second trend has no url and a non-ASCII name. removeHashTags adds exclude=hashtags, which
// sorts first in the signed query.
TEST_F(TwitterSourcesTest, TheTrendsOfAPlaceAndAnEmptyAnswerThatKeepsThem) {
    twitter.Web().Answer(
        "/1.1/trends/place.json",
        {.body = Body(TrendsAnswer(
             {{{"name", "Sunday"},
               {"query", "Sunday"},
               {"url", "http://twitter.com/search?q=Sunday"}},
              {{"name", QString::fromUtf8("Grüße").toStdString()}, {"query", "%22G%22"}}}))});
    f.AddSource(TwitterTrendsSource, {{"user_id", QString::number(AccountId)},
                                      {"woeid", QStringLiteral("23424829")},
                                      {"removeHashTags", true}});
    ASSERT_TRUE(f.Refresh());
    EXPECT_EQ(f.Entry().problem, "");
    EXPECT_EQ(twitter.Rejected(), 0) << "exclude=hashtags is part of the signature";
    const QByteArray target = ApiRequests().value(0).target;
    EXPECT_TRUE(target.startsWith("/1.1/trends/place.json?exclude=hashtags&id=23424829&oauth_"))
        << target.toStdString();

    const TTwitterTrends& trends = f.Entry().twitterTrends;
    EXPECT_EQ(trends.as_of, ParseFacebookTime("2012-10-21T19:35:03Z"));
    EXPECT_NE(trends.as_of, 0);
    EXPECT_EQ(trends.created_at, ParseTwitterTime("2012-10-21T19:31:14Z"));
    ASSERT_EQ(trends.trends.size(), 2);
    EXPECT_EQ(trends.trends[0],
              (TTwitterTrendsTrend{"Sunday", "Sunday", "http://twitter.com/search?q=Sunday"}));
    EXPECT_EQ(trends.trends[1].name, QString::fromUtf8("Grüße"));
    // The location's numeric woeid 1 is expected as the string "1".
    EXPECT_EQ(trends.locations, (QList<TTwitterTrendsLocation>{{"Worldwide", "1"}}));
    TTwitterTrends cached;
    ASSERT_TRUE(LoadValue(CacheFile(TwitterTrendsSource), cached));
    EXPECT_EQ(cached, trends);
    // The cache file is removed so that the empty answer below can show it writes none.
    ASSERT_TRUE(QFile::remove(CacheFile(TwitterTrendsSource)));

    // No trends: the last ones stay, no cache file is written, and the source is not due again
    // before its interval.
    twitter.Web().Answer("/1.1/trends/place.json", {.body = Body(TrendsAnswer(json::array()))});
    TestStore::Write(QStringLiteral("DataSources\\") + FeedFixture::SourceKey,
                     {{"removeHashTags", false}});
    f.now += 1;
    ASSERT_TRUE(f.Refresh());
    EXPECT_EQ(f.Entry().problem, "no trends");
    EXPECT_EQ(f.Entry().twitterTrends, cached);
    EXPECT_FALSE(QFile::exists(CacheFile(TwitterTrendsSource)));
    EXPECT_EQ(f.Entry().lastCheck, f.now);
    // With removeHashTags now false, the request must carry no exclude parameter.
    EXPECT_FALSE(ApiRequests().last().target.contains("exclude"));
    const qsizetype asked = ApiRequests().size();
    // The failed refresh still set lastCheck, so a refresh of due sources right after neither
    // starts the source nor sends a request.
    f.scheduler.RefreshDueDataSources();
    EXPECT_FALSE(f.Entry().busy);
    EXPECT_EQ(ApiRequests().size(), asked);
}

TEST_F(TwitterSourcesTest, ATrendsAnswerThatDoesNotReadGivesNoTrends) {
    struct Case {
        const char* body;
        const char* problem;
    };
    // An empty list, a place without trends and an error object all read as "no trends". Only a
    // body that does not parse as JSON gives a different problem.
    const Case cases[] = {{"[]", "no trends"},
                          {R"([{"as_of":"x"}])", "no trends"},
                          {R"({"errors":[]})", "no trends"},
                          {"<html>", "answer was not JSON"}};
    f.AddSource(TwitterTrendsSource, {{"user_id", QString::number(AccountId)}, {"woeid", "1"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        twitter.Web().Answer("/1.1/trends/place.json", {.body = c.body});
        f.now += 1;
        ASSERT_TRUE(f.Refresh());
        EXPECT_EQ(f.Entry().problem, QLatin1String(c.problem));
        EXPECT_TRUE(f.Entry().twitterTrends.trends.isEmpty());
    }
    // None of these answers may have written a cache file.
    EXPECT_FALSE(QFile::exists(CacheFile(TwitterTrendsSource)));
}

}  // namespace

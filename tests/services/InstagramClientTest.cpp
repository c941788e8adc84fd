/*
 * Drives the Instagram client calls and its worker threads against a FakeInstagram local server.
 * The fixture points the client at the fake through the TILEVISTA_INSTAGRAM_ADDRESS environment
 * variable while each test runs. Tests script answers on the fake, call the client, and then
 * inspect both the returned status and the requests the fake recorded: method, target, headers and
 * multipart fields. Workers are created with new, parented to context, and started with Launch.
 * Their results arrive through callbacks that the tests wait for with PollUntil.
 */
#include "InstagramClient.h"

#include "AccountLists.h"
#include "CacheFiles.h"
#include "FakeInstagram.h"
#include "InstagramWorkers.h"
#include "PollUntil.h"
#include "QtPrinters.h"
#include "ReceivedMultipart.h"
#include "ScopedEnvironment.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

const QString Token = QStringLiteral("tok-123");
const QString UserAgent = QStringLiteral("Tilevista V.0.1.0.1");
const QString Follows = QStringLiteral("users/self/follows");

// Collects user ids in list order, so tests can compare whole lists, duplicates and order
// included.
QStringList Ids(const TInstagramUsersAndPhotos& users) {
    QStringList ids;
    for (const TInstagramUserAndPhoto& user : users) ids << user.user.id;
    return ids;
}

// Returns the data of the first multipart part with that name, or an empty array when there is
// none, so a missing field compares unequal to any expected value.
QByteArray FieldOf(const FakeRequest& request, const QByteArray& name) {
    for (const ReceivedPart& part : ReceivedMultipart(request))
        if (part.name == name) return part.data;
    return {};
}

class InstagramClientTest : public testing::Test {
protected:
    // The initializer reads fake.BaseAddress(), which relies on fake being declared before address
    // so that it is constructed first.
    InstagramClientTest() : address("TILEVISTA_INSTAGRAM_ADDRESS", fake.BaseAddress().toUtf8()) {}

    TInstagramAccount Account() const {
        TInstagramAccount account;
        account.id = QStringLiteral("4242");
        account.access_token = Token;
        return account;
    }

    FakeInstagram fake;
    ScopedEnvironment address;
    // Parent object for the heap-allocated workers and receiver for their finished connections.
    QObject context;
};

// Success needs HTTP 200 and a meta code of 200. A 400 carried inside a 200 still fails, with its
// error_type mapped to a status. A 200 body that is not JSON or has no meta is OtherError.
TEST_F(InstagramClientTest, AnAuthenticatedRequestSucceedsOnlyWhenStatusAndMetaCodeAreOk) {
    struct Case {
        const char* name;
        FakeResponse response;
        bool success;
        int httpStatus;
        InstagramStatus status;
    };
    const Case cases[] = {
        {"ok",
         {.body = FakeInstagram::Envelope(QJsonArray{QJsonObject{{"name", "cats"}}})},
         true,
         200,
         InstagramStatus::Ok},
        {"expired token", FakeInstagram::Error(400, "OAuthAccessTokenException"), false, 400,
         InstagramStatus::TokenRejected},
        {"refused inside a 200",
         {.body = R"({"meta":{"code":400,"error_type":"APINotAllowedError"}})"},
         false,
         200,
         InstagramStatus::NotAllowed},
        {"rate limited", FakeInstagram::Error(420, "OAuthRateLimitException"), false, 420,
         InstagramStatus::RateLimited},
        {"not JSON", FakeInstagram::Garbage(), false, 200, InstagramStatus::OtherError},
        {"a 200 without meta", {.body = R"({"data":[]})"}, false, 200, InstagramStatus::OtherError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.Answer(QStringLiteral("tags/search"), c.response);
        const InstagramAnswer answer = InstagramGet(QStringLiteral("tags/search"), "q=cats", Token);
        EXPECT_EQ(answer.success, c.success);
        EXPECT_EQ(answer.httpStatus, c.httpStatus);
        EXPECT_EQ(answer.status, c.status);
    }
    // Every case hit the same path. The first request shows that the token is appended after the
    // caller's query and that InstagramGet sends no User-Agent header.
    const QList<FakeRequest> requests = fake.RequestsTo(QStringLiteral("tags/search"));
    ASSERT_FALSE(requests.isEmpty());
    EXPECT_EQ(requests.first().target, "/v1/tags/search?q=cats&access_token=tok-123");
    EXPECT_TRUE(requests.first().Header("User-Agent").isEmpty());

    // With an empty query, only the token appears after "?".
    fake.SetMedia(QStringLiteral("media/popular"), {});
    EXPECT_TRUE(InstagramGet(QStringLiteral("media/popular"), {}, Token).success);
    EXPECT_EQ(fake.RequestsTo(QStringLiteral("media/popular")).first().target,
              "/v1/media/popular?access_token=tok-123");
}

// The form goes out urlencoded in a fixed field order. The redirect address is percent-escaped and
// the space in the code becomes "+". The User-Agent given to the call is sent.
TEST_F(InstagramClientTest, TheCodeExchangePostsTheFormLinesInOrder) {
    fake.Web().Answer("/oauth/access_token",
                      {.body = R"({"access_token":"new-token","user":{"id":"4242"}})"});
    const InstagramAnswer answer =
        ExchangeInstagramCode("client", "secret", "http://localhost/done", "the code", UserAgent);
    EXPECT_TRUE(answer.success);
    EXPECT_EQ(JsonText(JsonMember(answer.tree, "access_token")), "new-token");
    // The exchange is the last request the fake recorded.
    const FakeRequest request = fake.Requests().last();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/oauth/access_token");
    EXPECT_EQ(request.Header("User-Agent"), UserAgent.toUtf8());
    EXPECT_EQ(request.body,
              "client_id=client&client_secret=secret&grant_type=authorization_code"
              "&redirect_uri=http%3A%2F%2Flocalhost%2Fdone&code=the+code");

    // An OAuth error answer on the exchange makes the result unsuccessful.
    fake.Web().Answer("/oauth/access_token",
                      FakeInstagram::Error(400, QStringLiteral("OAuthException")));
    EXPECT_FALSE(ExchangeInstagramCode("client", "secret", "r", "old code", UserAgent).success);
}

// Users from all pages are joined in order, and a user seen again on a later page is kept once.
// When a page fails, the users read before it are kept and its status is reported. The request
// count shows that paging stops at the failing page.
TEST_F(InstagramClientTest, AFollowListIsPagedUntilTheNextAddressIsEmptyOrAPageFails) {
    const FakeUser a{"1", "ada"}, b{"2", "bo"}, c{"3", "cy"}, d{"4", "di"};
    struct Case {
        const char* name;
        QList<QList<FakeUser>> pages;
        std::optional<std::pair<int, FakeResponse>> failing;  // page and its answer
        QStringList ids;
        InstagramStatus status;
        int requests;
    };
    const Case cases[] = {
        {"three pages", {{a, b}, {c}, {d}}, {}, {"1", "2", "3", "4"}, InstagramStatus::Ok, 3},
        {"a user on two pages", {{a, b}, {b, c}}, {}, {"1", "2", "3"}, InstagramStatus::Ok, 2},
        {"the second page fails",
         {{a, b}, {c}, {d}},
         std::pair{1, FakeInstagram::Error(400, "OAuthAccessTokenException")},
         {"1", "2"},
         InstagramStatus::TokenRejected,
         2},
        {"the second page is garbage",
         {{a}, {b}},
         std::pair{1, FakeInstagram::Garbage()},
         {"1"},
         InstagramStatus::OtherError,
         2},
        {"the first page fails",
         {{a}, {b}},
         std::pair{0, FakeResponse{.status = 503}},
         {},
         InstagramStatus::OtherError,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own fake with fresh pages and request log. The ScopedEnvironment
        // inside the loop points the client at this fake instead of the fixture's for the case's
        // scope.
        FakeInstagram service;
        const ScopedEnvironment pointed("TILEVISTA_INSTAGRAM_ADDRESS",
                                        service.BaseAddress().toUtf8());
        service.SetFollowPages(Follows, c.pages);
        // failing holds a zero-based page index, so 1 means the second page.
        if (c.failing) service.SetFollowPageAnswer(Follows, c.failing->first, c.failing->second);

        const InstagramFollowList list = FetchInstagramFollowList(Follows, Token, UserAgent);
        EXPECT_EQ(Ids(list.users), c.ids);
        EXPECT_EQ(list.status, c.status);
        const QList<FakeRequest> requests = service.Requests();
        ASSERT_EQ(requests.size(), c.requests);
        EXPECT_EQ(requests[0].target, "/v1/users/self/follows?access_token=tok-123");
        // Later pages are asked for by the next address exactly as the service gave it.
        if (c.requests > 1) {
            // The token here is the one the fake wrote into its next address, not tok-123. This
            // shows the token is not appended a second time.
            EXPECT_EQ(requests[1].target,
                      "/v1/pages/users/self/follows/1?cursor=1&access_token=paged");
        }
    }
}

// The follows list has three pages, and the third answers 500. Followers has one page that
// succeeds. Both lists are fetched and written to per-account cache files under the temporary
// folder.
TEST_F(InstagramClientTest, TheFollowListWorkerKeepsAndReportsWhatItGot) {
    QTemporaryDir folder;
    const QString instagramFolder = folder.path() + QStringLiteral("/instagram/");
    const QString followsFile = InstagramFollowsFile(instagramFolder, QStringLiteral("4242"));
    const QString followersFile = InstagramFollowedByFile(instagramFolder, QStringLiteral("4242"));
    fake.SetFollowPages(Follows, {{{"1", "ada"}}, {{"2", "bo"}}, {{"3", "cy"}}});
    fake.SetFollowPageAnswer(Follows, 2, FakeResponse{.status = 500});
    fake.SetFollowPages(QStringLiteral("users/self/followed-by"), {{{"9", "zed"}}});

    // Each optional stays empty until its callback runs, which shows whether a list was reported
    // at all.
    std::optional<std::pair<InstagramStatus, QStringList>> follows, followers;
    std::optional<InstagramStatus> ended;
    TInstagramFollowsFollowedByThread::Callbacks callbacks{
        .follows =
            [&](InstagramStatus s, const TInstagramAccount&,
                const TInstagramUsersAndPhotos& users) {
                follows = {s, Ids(users)};
            },
        .followers =
            [&](InstagramStatus s, const TInstagramAccount&,
                const TInstagramUsersAndPhotos& users) {
                followers = {s, Ids(users)};
            },
        .ended =
            [&](InstagramStatus s, const TInstagramAccount& account) {
                EXPECT_EQ(account.id, "4242");
                ended = s;
            }};
    (new TInstagramFollowsFollowedByThread(
         &context, UserAgent, Account(),
         {.fetchFollows = true, .fetchFollowers = true, .instagramFolder = instagramFolder},
         callbacks))
        ->Launch();
    // ended is the last callback to check; the test waits up to the given bound for it.
    ASSERT_TRUE(PollUntil([&] { return ended.has_value(); }, 10000));

    // The third page failed: the first two are kept and reported with the failure.
    ASSERT_TRUE(follows);
    EXPECT_EQ(follows->first, InstagramStatus::OtherError);
    EXPECT_EQ(follows->second, (QStringList{"1", "2"}));
    ASSERT_TRUE(followers);
    EXPECT_EQ(followers->first, InstagramStatus::Ok);
    EXPECT_EQ(followers->second, QStringList{"9"});
    // The run's overall status is the failure from the follows list, even though the followers
    // list succeeded.
    EXPECT_EQ(*ended, InstagramStatus::OtherError);
    TInstagramUsersAndPhotos saved;
    ASSERT_TRUE(LoadValue(followsFile, saved));
    EXPECT_EQ(Ids(saved), (QStringList{"1", "2"}));
    // The cache keeps full user fields from the service, not only the ids.
    EXPECT_EQ(saved[0].user.bio_markup, "about ada");
    EXPECT_EQ(saved[0].user.website, "http://example.org/ada");
    ASSERT_TRUE(LoadValue(followersFile, saved));
    EXPECT_EQ(Ids(saved), QStringList{"9"});

    // An expired token on the first page: nothing reported, the cache keeps the last list.
    fake.SetFollowPageAnswer(Follows, 0, FakeInstagram::Error(400, "OAuthAccessTokenException"));
    follows.reset();
    ended.reset();
    (new TInstagramFollowsFollowedByThread(&context, UserAgent, Account(),
                                           {.instagramFolder = instagramFolder}, callbacks))
        ->Launch();
    ASSERT_TRUE(PollUntil([&] { return ended.has_value(); }, 10000));
    EXPECT_FALSE(follows);
    EXPECT_EQ(*ended, InstagramStatus::TokenRejected);
    ASSERT_TRUE(LoadValue(followsFile, saved));
    EXPECT_EQ(Ids(saved), (QStringList{"1", "2"}));
}

// following reports the service's outgoing status after the request: "follows" and "requested"
// count as following, and "none" does not. changed is true when that differs from what was asked.
// On a rejected token, following is the opposite of the request and changed is true.
TEST_F(InstagramClientTest, SettingAFollowReportsTheStateTheServiceReallyHolds) {
    struct Case {
        const char* name;
        bool follow;
        std::optional<QString> outgoing;  // an error answer when none
        InstagramStatus status;
        bool following;
        bool changed;
    };
    const Case cases[] = {
        {"follow taken", true, "follows", InstagramStatus::Ok, true, false},
        {"follow answered none", true, "none", InstagramStatus::Ok, false, true},
        {"private account asked", true, "requested", InstagramStatus::Ok, true, false},
        {"unfollow taken", false, "none", InstagramStatus::Ok, false, false},
        {"unfollow answered requested", false, "requested", InstagramStatus::Ok, true, true},
        {"follow with an expired token", true, std::nullopt, InstagramStatus::TokenRejected, false,
         true},
        {"unfollow with an expired token", false, std::nullopt, InstagramStatus::TokenRejected,
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty outgoing means the relationship path answers with an expired-token error
        // instead.
        if (c.outgoing)
            fake.SetRelationship(QStringLiteral("99"), *c.outgoing);
        else
            fake.Answer(QStringLiteral("users/99/relationship"),
                        FakeInstagram::Error(400, "OAuthAccessTokenException"));
        // Records every callback argument, so the follow context and target id are checked as
        // passed back unchanged.
        std::optional<std::tuple<InstagramStatus, bool, bool, QString, QString>> reported;
        (new TInstagramSetFollowThread(
             &context, UserAgent, Account(), QStringLiteral("99"), c.follow,
             QStringLiteral("{SOURCE}"),
             [&](InstagramStatus status, const TInstagramAccount&, bool following, bool changed,
                 const QString& followContext, const QString& target) {
                 reported = {status, following, changed, followContext, target};
             }))
            ->Launch();
        ASSERT_TRUE(PollUntil([&] { return reported.has_value(); }, 10000));
        EXPECT_EQ(*reported, std::make_tuple(c.status, c.following, c.changed,
                                             QStringLiteral("{SOURCE}"), QStringLiteral("99")));
        const FakeRequest request = fake.Requests().last();
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.target, "/v1/users/99/relationship?access_token=tok-123");
        EXPECT_EQ(FieldOf(request, "action"), c.follow ? "follow" : "unfollow");
    }
}

// The callback fires only when the change must be undone, with liked set to the opposite of the
// request. A like fails on a non-OK meta code even inside a 200. An unlike with an unreadable body
// still counts as taken, and only its failing HTTP status reverts it.
TEST_F(InstagramClientTest, ALikeOrUnlikeTheServiceDoesNotTakeIsReverted) {
    struct Case {
        const char* name;
        bool like;
        FakeResponse answer;  // of media/5/likes
        bool reverted;
    };
    const QByteArray ok = FakeInstagram::Envelope(QJsonValue::Null);
    const Case cases[] = {
        {"like taken", true, {.body = ok}, false},
        {"like refused inside a 200",
         true,
         {.body = R"({"meta":{"code":400,"error_type":"OAuthAccessTokenException"}})"},
         true},
        {"like with an expired token", true, FakeInstagram::Error(400, "OAuthAccessTokenException"),
         true},
        {"unlike taken", false, {.body = "whatever"}, false},
        {"unlike failing", false, {.status = 500}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.Answer(QStringLiteral("media/5/likes"), c.answer);
        // The request count before launch lets the wait below require that this case's request has
        // reached the fake.
        const qsizetype before = fake.Requests().size();
        std::optional<std::tuple<QString, QString, bool>> reverted;
        auto* worker = new TInstagramLikeThread(
            &context, UserAgent, Account(), QStringLiteral("5"), c.like, QStringLiteral("{SRC}"),
            [&](const QString& media, const QString& source, bool liked) {
                reverted = {media, source, liked};
            });
        bool finished = false;
        // The lambda runs in context's thread, so finished is only set once the event loop
        // delivers the signal.
        QObject::connect(worker, &QThread::finished, &context, [&] { finished = true; });
        worker->Launch();
        ASSERT_TRUE(PollUntil([&] { return finished && fake.Requests().size() > before; }, 10000));
        // Runs pending events so that a callback delivered through the event loop has arrived
        // before reverted is checked.
        QCoreApplication::processEvents();
        if (c.reverted)
            EXPECT_EQ(reverted,
                      std::make_tuple(QStringLiteral("5"), QStringLiteral("{SRC}"), !c.like));
        else
            EXPECT_FALSE(reverted);
        const FakeRequest request = fake.Requests().last();
        // A like POSTs with the token as a multipart field. An unlike is a DELETE with the token
        // in the query.
        if (c.like) {
            EXPECT_EQ(request.method, "POST");
            EXPECT_EQ(request.target, "/v1/media/5/likes");
            EXPECT_EQ(FieldOf(request, "access_token"), Token.toUtf8());
        } else {
            EXPECT_EQ(request.method, "DELETE");
            EXPECT_EQ(request.target, "/v1/media/5/likes?access_token=tok-123");
        }
    }
}

// The comment text goes as a UTF-8 multipart field, with non-ASCII letters and "&" kept as typed.
// Deleting sends no text and uses DELETE with the token in the query.
TEST_F(InstagramClientTest, ACommentIsPostedWithTheTokenAndTextAndDeletedByAddress) {
    fake.AcceptComments(QStringLiteral("5"));
    EXPECT_EQ(CommentOnInstagramMedia(Token, "5", QStringLiteral("Schön & gut"), false, UserAgent),
              InstagramStatus::Ok);
    FakeRequest request = fake.Requests().last();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/v1/media/5/comments");
    EXPECT_EQ(FieldOf(request, "access_token"), Token.toUtf8());
    EXPECT_EQ(QString::fromUtf8(FieldOf(request, "text")), "Schön & gut");

    EXPECT_EQ(CommentOnInstagramMedia(Token, "5", {}, true, UserAgent), InstagramStatus::Ok);
    request = fake.Requests().last();
    EXPECT_EQ(request.method, "DELETE");
    EXPECT_EQ(request.target, "/v1/media/5/comments?access_token=tok-123");

    // A refusal says why; a failure without an envelope is a plain failure.
    fake.Answer(QStringLiteral("media/5/comments"),
                FakeInstagram::Error(400, "OAuthAccessTokenException"));
    EXPECT_EQ(CommentOnInstagramMedia(Token, "5", QStringLiteral("again"), false, UserAgent),
              InstagramStatus::TokenRejected);
    fake.Answer(QStringLiteral("media/5/comments"), FakeResponse{.status = 500});
    EXPECT_EQ(CommentOnInstagramMedia(Token, "5", QStringLiteral("again"), false, UserAgent),
              InstagramStatus::OtherError);
}

}  // namespace

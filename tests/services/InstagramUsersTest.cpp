// The user look-ups of the Instagram client and the profile worker's bounded retries, against
// the fake service on loopback.
#include "InstagramUsers.h"

#include "FakeInstagram.h"
#include "PollUntil.h"
#include "QtPrinters.h"
#include "ScopedEnvironment.h"
#include "TIGUserInfoThread.h"
#include "TIGUserSearchThread.h"

#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace std::chrono_literals;

const QString Token = QStringLiteral("tok-123");
const QString UserAgent = QStringLiteral("Tilevista V.0.1.0.1");

class InstagramUsersTest : public testing::Test {
protected:
    // address is initialized after fake because members are built in declaration order and its
    // value comes from fake.BaseAddress(); declaring it first would read an unconstructed fake.
    // The variable points the client at the fake for the whole test.
    InstagramUsersTest() : address("TILEVISTA_INSTAGRAM_ADDRESS", fake.BaseAddress().toUtf8()) {}

    // Returns the part of the request target after the first '?', so
    // "/users/search?q=anna&count=20" yields q=anna&count=20; with no '?' indexOf gives -1 and the
    // whole target is parsed.
    QUrlQuery QueryOf(const FakeRequest& request) const {
        const QString target = QString::fromUtf8(request.target);
        return QUrlQuery(target.mid(target.indexOf('?') + 1));
    }

    FakeInstagram fake;
    ScopedEnvironment address;
    QObject context;
};

// The search asks for 20 users and takes only the one whose name is the asked one, in any case.
TEST_F(InstagramUsersTest, TheSearchAsksForTwentyAndTakesTheExactNameIgnoringCase) {
    // Only id 2 matches "anna" once case is ignored; "annabel" and "anna_b" merely begin with it,
    // which tells an exact match from a prefix match.
    fake.SetUserSearch({{.id = "1", .username = "annabel"},
                        {.id = "2", .username = "Anna"},
                        {.id = "3", .username = "anna_b"}});
    struct Case {
        const char* asked;
        const char* foundId;  // nullptr: none
    };
    // Each case issues one search, so the last request to users/search is the one just made. The
    // last case carries "&" and "=" to check that the name is escaped into q rather than split
    // into parameters of its own.
    for (const Case& c : {Case{"anna", "2"}, Case{"ANNA", "2"}, Case{"ann", nullptr},
                          Case{"nobody", nullptr}, Case{"anna&count=1", nullptr}}) {
        SCOPED_TRACE(c.asked);
        const InstagramUserAnswer answer =
            SearchInstagramUser(Token, QString::fromUtf8(c.asked), UserAgent);
        EXPECT_EQ(answer.status, InstagramStatus::Ok);
        ASSERT_EQ(answer.user.has_value(), c.foundId != nullptr);
        if (c.foundId) EXPECT_EQ(answer.user->id, c.foundId);
        const QUrlQuery query = QueryOf(fake.RequestsTo("users/search").last());
        // The name arrives whole: it cannot add parameters of its own.
        EXPECT_EQ(query.queryItemValue("q", QUrl::FullyDecoded), QString::fromUtf8(c.asked));
        // allQueryItemValues catches a duplicated count that queryItemValue, which returns only
        // the first, would miss.
        EXPECT_EQ(query.allQueryItemValues("count"), QStringList{"20"});
        EXPECT_EQ(query.queryItemValue("access_token"), Token);
    }
}

TEST_F(InstagramUsersTest, TheProfileComesWithItsCounts) {
    fake.SetUserInfo(
        {.id = "77", .username = "anna", .media = 1500000, .followedBy = 12, .follows = 3});
    const InstagramUserAnswer answer = FetchInstagramUser(Token, "77", UserAgent);
    ASSERT_TRUE(answer.user);
    EXPECT_EQ(answer.user->media, 1500000);
    EXPECT_EQ(answer.user->followed_by, 12);
    EXPECT_EQ(answer.user->follows, 3);
    EXPECT_EQ(answer.user->bio, "about anna");
    // An id that is not one asks nothing.
    const qsizetype asked = fake.Requests().size();
    // The id holds slashes and dots that would lead the path out of users/; an unchanged request
    // count shows it was refused before any request.
    EXPECT_FALSE(FetchInstagramUser(Token, "../self/follows", UserAgent).user);
    EXPECT_EQ(fake.Requests().size(), asked);
}

// A failure that may pass is asked again after each pause, at most four times in all; a refusal
// of the token or the application ends at once; the report comes once either way.
TEST_F(InstagramUsersTest, TheProfileWorkerRetriesAPassingFailureAtMostThreeTimes) {
    struct Case {
        const char* name;
        FakeResponse response;
        qsizetype requests;
        InstagramStatus status;
    };
    const Case cases[] = {
        {"server error", {.status = 500}, 4, InstagramStatus::OtherError},
        {"garbage", FakeInstagram::Garbage(), 4, InstagramStatus::OtherError},
        {"token", FakeInstagram::Error(400, "OAuthAccessTokenException"), 1,
         InstagramStatus::TokenRejected},
        {"not allowed", FakeInstagram::Error(400, "APINotAllowedError"), 1,
         InstagramStatus::NotAllowed},
        {"parameter", FakeInstagram::Error(400, "OAuthParameterException"), 1,
         InstagramStatus::BadParameter},
    };
    // Each case gets a fresh id, 101 to 105, so RequestsTo counts only that case's requests on its
    // own users/ path.
    int userId = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString id = QString::number(++userId);
        fake.Answer("users/" + id, c.response);
        int reports = 0;
        std::optional<InstagramUserAnswer> reported;
        // The three pauses, 10, 20 and 40 ms, allow one first try plus three retries, giving the
        // expected 4 requests for passing failures; refusals stop after 1.
        auto* worker = new TIGUserInfoThread(&context, UserAgent, Token, id,
                                             [&](const InstagramUserAnswer& answer) {
                                                 ++reports;
                                                 reported = answer;
                                             },
                                             {10ms, 20ms, 40ms});
        worker->Launch();
        ASSERT_TRUE(PollUntil([&] { return reported.has_value(); }, 10000));
        // 200 ms is longer than the 70 ms of all pauses together, so a second report or a late
        // retry would show up in the counts below.
        QTest::qWait(200);  // nothing more comes
        EXPECT_EQ(reports, 1);
        EXPECT_EQ(fake.RequestsTo("users/" + id).size(), c.requests);
        EXPECT_EQ(reported->status, c.status);
        EXPECT_FALSE(reported->user);
    }
}

TEST_F(InstagramUsersTest, TheProfileWorkerReportsTheUserOnceTheServiceAnswers) {
    // No pause list is given here, so the worker runs with its defaults; a good answer on the
    // first try must leave exactly one request.
    fake.SetUserInfo({.id = "77", .username = "anna", .media = 5});
    std::optional<InstagramUserAnswer> reported;
    (new TIGUserInfoThread(&context, UserAgent, Token, "77",
                           [&](const InstagramUserAnswer& answer) { reported = answer; }))
        ->Launch();
    ASSERT_TRUE(PollUntil([&] { return reported.has_value(); }, 10000));
    ASSERT_TRUE(reported->user);
    EXPECT_EQ(reported->user->media, 5);
    EXPECT_EQ(fake.RequestsTo("users/77").size(), 1);

    std::optional<InstagramUserAnswer> found;
    fake.SetUserSearch({{.id = "9", .username = "Bob"}});
    (new TIGUserSearchThread(&context, UserAgent, Token, "bob",
                             [&](const InstagramUserAnswer& answer) { found = answer; }))
        ->Launch();
    ASSERT_TRUE(PollUntil([&] { return found.has_value(); }, 10000));
    ASSERT_TRUE(found->user);
    EXPECT_EQ(found->user->id, "9");
}

}  // namespace

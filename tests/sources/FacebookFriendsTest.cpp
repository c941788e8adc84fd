/*
 * Drives the friends request thread against a fake Facebook service and passes its result to
 * CheckFacebookAccount. The tests then check the account's flags, its friend list, the cache file
 * and the queued pictures. FriendsRequest builds a signed-in account and points the service
 * address variable at the fake. Start runs the thread, and its callback stores the result;
 * RunAndCheck waits for that result, then runs the check on the same account and data module. A
 * started request must be stopped and joined before the fixture goes, which the destructor does.
 */
#include "FacebookAccountCheck.h"
#include "FacebookFriendsRequest.h"

#include "AccountLists.h"
#include "CacheFiles.h"
#include "DataModuleFixture.h"
#include "FacebookClient.h"
#include "FakeFacebook.h"
#include "PollUntil.h"
#include "QtPrinters.h"
#include "ScopedEnvironment.h"
#include "TempProfile.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <optional>

namespace {

// The account's uid and the cache file name both come from this value, so CacheFile finds the file
// the check writes.
constexpr qint64 AccountUid = 4;

// A friend known from an earlier refresh; finding its first name after the check shows that the
// old list was kept.
TFacebookFriend Known(const char* name) {
    TFacebookFriend person;
    person.first_name = QLatin1String(name);
    person.uid = 1;
    return person;
}

// A signed-in account that knew one friend, its friends request against the fake, and the
// account check that takes the request's result.
class FriendsRequest {
public:
    // Starts mid-refresh, with one old friend and the token the fake accepts, so each test can see
    // whether the answer replaced the list and cleared refreshing.
    FriendsRequest() {
        account.uid = AccountUid;
        account.name = QStringLiteral("Dana");
        account.access_token = QLatin1String(FakeFacebook::AcceptedToken);
        account.friends = {Known("Old")};
        account.refreshing = true;
    }
    // Stops and joins a started thread first, so it cannot still be running or calling back into
    // result while the fixture's members are destroyed.
    ~FriendsRequest() {
        if (request) {
            request->Stop();
            request->wait();
        }
    }

    // account is handed to the input here, so a case's arrange step must change it before Start;
    // the callback fills result, which RunAndCheck polls for.
    void Start(int readTimeoutMs = 10000) {
        request.emplace(TFacebookFriendsThread::Input{.userAgent = QStringLiteral("Tilevista V.1"),
                                                      .facebookFolder = dm.Folders().facebook,
                                                      .account = account,
                                                      .readTimeoutMs = readTimeoutMs},
                        &context, [this](const FacebookFriendsResult& r) { result = r; });
        request->start();
    }
    // Runs the request and the check; the check's verdict: warn about the account or not.
    std::optional<bool> RunAndCheck() {
        Start();
        // An empty optional means no result came within 15 seconds; the table test turns that into
        // a failed assertion.
        if (!PollUntil([this] { return result.has_value(); }, 15000)) return std::nullopt;
        return CheckFacebookAccount(account, *result, dm);
    }
    QString CacheFile() const { return FacebookFriendsFile(dm.Folders().facebook, AccountUid); }

    FakeFacebook facebook;
    // Declared after facebook, because its value is the fake's address.
    ScopedEnvironment address{"TILEVISTA_FACEBOOK_ADDRESS", facebook.Address().toUtf8()};
    TempProfile profile;
    // Built after profile, whose data folder it uses.
    DataModuleFixture dm{profile.DataFolder()};
    TFacebookAccount account;
    QObject context;
    std::optional<TFacebookFriendsThread> request;
    std::optional<FacebookFriendsResult> result;
};

// Each case changes the fake or the account, runs the request and the check, then compares the
// verdict, the flags, the names left in the list and the cache file. A case with no row count must
// leave no file at all.
TEST(FacebookFriends, TheAnswerSetsTheAccountsFlagsFriendsAndCache) {
    struct Case {
        const char* what;
        std::function<void(FriendsRequest&)> arrange;
        bool received;
        bool noAnswer;
        bool warn;
        QStringList friends;              // first names after the check
        std::optional<qsizetype> cached;  // rows in the cache file; none: no file
    };
    const auto twoFriends = [](FriendsRequest& r) {
        r.facebook.SetFriends(
            {QJsonObject{{"uid", "11"},
                         {"first_name", "Ann"},
                         {"birthday_date", "03/21/1990"},
                         {"pic_square", "http://127.0.0.1:1/ann.jpg"}},
             QJsonObject{{"uid", "12"}, {"first_name", "Bob"}, {"birthday_date", "null"}}});
    };
    const Case cases[] = {
        {"rows with birthdays", twoFriends, true, false, false, {"Ann", "Bob"}, 2},
        {"no friends at all", [](FriendsRequest&) {}, true, false, false, {"Old"}, 0},
        {"a body that is not JSON",
         [](FriendsRequest& r) { r.facebook.RefuseEverySend(FakeFacebook::Trouble::Garbage); },
         false,
         true,
         false,
         {"Old"},
         std::nullopt},
        {"Facebook's error object",
         [&](FriendsRequest& r) {
             // Same rows as the first case, but the token below is not the accepted one. So the
             // fake answers with its error object, the check warns, and Old stays.
             twoFriends(r);
             r.account.access_token = QStringLiteral("revoked");
         },
         false,
         false,
         true,
         {"Old"},
         std::nullopt},
        {"no service at all",
         [](FriendsRequest&) { qputenv("TILEVISTA_FACEBOOK_ADDRESS", "http://127.0.0.1:1/"); },
         false,
         true,
         false,
         {"Old"},
         std::nullopt},
    };
    for (const Case& c : cases) {
        // A new fixture for each case, so each gets its own fake, profile and environment.
        FriendsRequest r;
        c.arrange(r);
        const std::optional<bool> warn = r.RunAndCheck();
        ASSERT_TRUE(warn) << c.what;
        EXPECT_EQ(*warn, c.warn) << c.what;
        EXPECT_EQ(r.account.friends_received, c.received) << c.what;
        EXPECT_EQ(r.account.no_answer, c.noAnswer) << c.what;
        EXPECT_FALSE(r.account.refreshing) << c.what;
        QStringList names;
        for (const TFacebookFriend& person : r.account.friends) names << person.first_name;
        EXPECT_EQ(names, c.friends) << c.what;
        TFacebookFriends cached;
        // LoadValue's success shows whether a file exists; the row count is only compared when a
        // file is expected.
        EXPECT_EQ(LoadValue(r.CacheFile(), cached), c.cached.has_value()) << c.what;
        if (c.cached) {
            EXPECT_EQ(cached.size(), *c.cached) << c.what;
        }
    }
}

// Checks the form that is sent, how uids and birthdays are parsed, and that only the friend with a
// pic_square gets a picture queued.
TEST(FacebookFriends, AsksForTheFriendsByBirthdayAndQueuesTheirPictures) {
    FriendsRequest r;
    r.facebook.SetFriends(
        {QJsonObject{{"uid", "18446744073709551615"},
                     {"first_name", "Ann"},
                     {"birthday_date", "03/21/1990"},
                     {"pic_square", "http://127.0.0.1:1/a.jpg"}},
         QJsonObject{{"uid", "12"}, {"first_name", "Bob"}, {"birthday_date", "null"}}});
    ASSERT_EQ(r.RunAndCheck(), false);

    const FakeRequest sent = r.facebook.Web().Requests().first();
    // The body is form-encoded; each '+' is turned into %20 first, since QUrlQuery does not read
    // '+' as a space.
    const QUrlQuery form(QString::fromUtf8(QByteArray(sent.body).replace('+', "%20")));
    EXPECT_EQ(form.queryItemValue("method"), "get");
    EXPECT_EQ(form.queryItemValue("q", QUrl::FullyDecoded),
              "{\"friends\":\"" + FriendsStatement() + " order by birthday_date\"}");
    EXPECT_EQ(sent.Header("User-Agent"), "Tilevista V.1");

    TFacebookFriends cached;
    ASSERT_TRUE(LoadValue(r.CacheFile(), cached));
    EXPECT_EQ(cached, r.account.friends);
    ASSERT_EQ(cached.size(), 2);
    // The uid 18446744073709551615 lies above the signed 64-bit range; the test expects it to read
    // back as -1.
    EXPECT_EQ(cached[0].uid, -1);
    EXPECT_NE(cached[0].birthday, 0);
    EXPECT_EQ(cached[1].birthday, 0) << "a birthday of null";
    // Bob has no pic_square, so only Ann's picture is queued, prefixed with the images folder.
    EXPECT_EQ(r.dm.queued, QStringList{r.dm.Folders().facebookImages + "http://127.0.0.1:1/a.jpg"});
}

// Stall keeps the fake from answering, so only Stop can end the request. The 3-second bound shows
// it does not wait out its 10-second read time-out.
TEST(FacebookFriends, ARequestAskedToStopEndsAtOnceAndHandsNothingOver) {
    FriendsRequest r;
    r.facebook.RefuseEverySend(FakeFacebook::Trouble::Stall);
    r.Start();
    ASSERT_TRUE(PollUntil([&] { return !r.facebook.Sends().isEmpty(); }, 5000));
    QElapsedTimer clock;
    clock.start();
    r.request->Stop();
    ASSERT_TRUE(r.request->wait(5000));
    EXPECT_LT(clock.elapsed(), 3000);
    // Delivers anything the thread may have posted, so an empty result really means no callback
    // ran.
    QCoreApplication::processEvents();
    EXPECT_FALSE(r.result) << "a stopped request would otherwise read as an account problem";
}

// Runs the check alone with a failed result: only refreshing changes, no_answer and the old friend
// stay, and there is no warning.
TEST(FacebookFriends, ARequestThatFailedOnlyEndsTheRefresh) {
    const QTemporaryDir data;  // whatever the check may write lands in a folder of its own
    DataModuleFixture dm(data.path() + "/");
    TFacebookAccount account;
    account.friends = {Known("Old")};
    account.refreshing = true;
    account.no_answer = true;
    FacebookFriendsResult failed;
    failed.failed = true;
    EXPECT_FALSE(CheckFacebookAccount(account, failed, dm));
    EXPECT_FALSE(account.refreshing);
    EXPECT_TRUE(account.no_answer);
    EXPECT_EQ(account.friends.size(), 1);
}

}  // namespace

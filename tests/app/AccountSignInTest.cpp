// The steps of adding an account without the browser: the addresses the browser would open are
// handed to the sign-in as a browser hands them, and the fakes answer the exchanges.
#include "AccountSignIn.h"

#include "FakeFacebook.h"
#include "FakeInstagram.h"
#include "PollUntil.h"
#include "QtPrinters.h"
#include "ScopedEnvironment.h"
#include "TSafeRegistry.h"
#include "TempProfile.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString UserAgent = QStringLiteral("Tilevista V.0.1.0.1");

class AccountSignInTest : public testing::Test {
protected:
    // A sign-in of the service, started; the state it sent is read from the page it opened.
    std::unique_ptr<AccountSignIn> Started(SignInService service) {
        auto signIn =
            std::make_unique<AccountSignIn>(service, UserAgent, StoredTokenCipher::OfProgram());
        // The spy is connected before Start, so an openPage emitted during Start is counted.
        QSignalSpy opened(signIn.get(), &AccountSignIn::openPage);
        signIn->Start();
        EXPECT_EQ(opened.size(), 1);
        // The guard lets a missing emission fail the expectation above instead of crashing on
        // first().
        if (!opened.isEmpty())
            state = QUrlQuery(opened.first().first().toUrl()).queryItemValue("state");
        return signIn;
    }

    // The redirect page with the query, as the service sends the browser there.
    QUrl Redirect(const AccountSignIn& signIn, const QString& query) const {
        QUrl redirect = signIn.RedirectPage();
        redirect.setQuery(query);
        return redirect;
    }

    // Both the service's Accounts key and at least one account below it must exist to count as
    // written.
    static bool AccountsWritten(const char* service) {
        TSafeRegistry key;
        return key.OpenKey(QString::fromLatin1(service) + "\\Accounts", false) &&
               !key.GetKeyNames().isEmpty();
    }

    TempProfile profile;
    FakeFacebook facebook;
    FakeInstagram instagram;
    FakeWebService redirectHost;
    // Members are built in declaration order, so each fake exists before its address is put into
    // the environment that the sign-in reads.
    ScopedEnvironment facebookAddress{"TILEVISTA_FACEBOOK_ADDRESS", facebook.Address().toUtf8()};
    ScopedEnvironment instagramAddress{"TILEVISTA_INSTAGRAM_ADDRESS",
                                       instagram.BaseAddress().toUtf8()};
    ScopedEnvironment redirectAddress{"TILEVISTA_PRODUCT_LOGIN_REDIRECT",
                                      redirectHost.Address("/").toUtf8()};
    // Started fills this from the state parameter of the opened page, and the tests' redirects
    // send it back.
    QString state;
};

TEST_F(AccountSignInTest, TheRedirectIsRefusedAndItsCodeAddsTheAccount) {
    // The fake token endpoint answers with the account that the test then expects in the store.
    instagram.Web().Answer(
        "/oauth/access_token",
        {.body = R"({"access_token":"ig-token","user":{"id":"4242","username":"anna",)"
                 R"("full_name":"Anna A","profile_picture":"http://p/a.jpg"}})"});
    const auto signIn = Started(SignInService::Instagram);
    ASSERT_EQ(state.size(), 32);
    QSignalSpy added(signIn.get(), &AccountSignIn::added);
    QSignalSpy working(signIn.get(), &AccountSignIn::working);
    // The other pages of the service open; the redirect page, in upper case, does not.
    EXPECT_EQ(signIn->OnNavigation(QUrl(instagram.BaseAddress() + "accounts/login/")),
              AccountSignIn::Navigation::Open);
    // The test expects this redirect, with extra text after the state and its path later
    // upper-cased, still to be taken as the redirect and to add the account.
    QUrl upper = Redirect(*signIn, "code=the-code&state=" + state + "extra");
    upper.setPath(upper.path().toUpper());
    EXPECT_EQ(signIn->OnNavigation(upper), AccountSignIn::Navigation::Refuse);
    EXPECT_EQ(working.size(), 1);
    EXPECT_TRUE(signIn->Busy());
    // The exchange runs without blocking, so the test polls for up to 20 seconds for the added
    // signal.
    ASSERT_TRUE(PollUntil([&] { return !added.isEmpty(); }, 20000));
    const auto account = added.first().first().value<AccountSignIn::Added>();
    EXPECT_EQ(account.id, "4242");
    EXPECT_EQ(account.name, "anna");
    EXPECT_EQ(account.full_name, "Anna A");
    TSafeRegistry key;
    ASSERT_TRUE(key.OpenKey("Instagram\\Accounts\\4242", false));
    EXPECT_EQ(StoredTokenCipher::OfProgram().Decipher(key.RString("access_token")), "ig-token");
    // The code reached the token endpoint, while refusing the navigation kept the redirect host
    // from getting any request.
    EXPECT_TRUE(instagram.Web().Requests().last().body.contains("code=the-code"));
    EXPECT_TRUE(redirectHost.Requests().isEmpty());
}

TEST_F(AccountSignInTest, ATokenEndpointThatNeverAnswersFailsWithinTwentySeconds) {
    // The endpoint holds its answer for 120 seconds, far past the 20 seconds the test allows.
    facebook.Web().Answer("/oauth/access_token", {.delayMs = 120000});
    const auto signIn = Started(SignInService::Facebook);
    QSignalSpy failed(signIn.get(), &AccountSignIn::failed);
    QElapsedTimer timer;
    timer.start();
    signIn->OnNavigation(Redirect(*signIn, "code=c&state=" + state));
    // The main thread goes on meanwhile: this poll runs on it.
    int turns = 0;
    // More than 100 turns of the poll show that the main thread was not blocked while waiting.
    EXPECT_TRUE(PollUntil(
        [&] {
            ++turns;
            return !failed.isEmpty();
        },
        25000));
    EXPECT_LT(timer.elapsed(), 20000);
    EXPECT_GT(turns, 100);
    EXPECT_FALSE(AccountsWritten("Facebook"));
}

TEST_F(AccountSignInTest, EndingTheSignInDuringTheExchangeWritesNothing) {
    facebook.Web().Answer(
        "/oauth/access_token",
        {.body = QByteArray("access_token=") + FakeFacebook::AcceptedToken, .delayMs = 1000});
    auto signIn = Started(SignInService::Facebook);
    signIn->OnNavigation(Redirect(*signIn, "code=c&state=" + state));
    // Waiting for the request makes the reset fall inside the exchange, during the endpoint's
    // one-second delay.
    ASSERT_TRUE(PollUntil([&] { return !facebook.Web().Requests().isEmpty(); }, 5000));
    QElapsedTimer timer;
    timer.start();
    signIn.reset();  // the window closed
    // Destruction must not wait for the delayed answer to arrive.
    EXPECT_LT(timer.elapsed(), 3000);
    PollUntil([] { return false; }, 2000);  // whatever was still on its way
    EXPECT_FALSE(AccountsWritten("Facebook"));
}

TEST_F(AccountSignInTest, TheCloseCommandAsksToCloseAndNoLocalAddressOpens) {
    const auto signIn = Started(SignInService::Facebook);
    QSignalSpy close(signIn.get(), &AccountSignIn::closeRequested);
    // The close command is refused as a page and turned into closeRequested, which may arrive
    // later; that is why the test waits.
    EXPECT_EQ(signIn->OnNavigation(QUrl("InternalCmd://close/")),
              AccountSignIn::Navigation::Refuse);
    EXPECT_TRUE(close.wait(1000));
    // Other schemes, including local files, are refused too; the streamed address names any case
    // that fails.
    for (const char* other : {"file:///etc/passwd", "ftp://127.0.0.1/x", "mailto:a@b.c"})
        EXPECT_EQ(signIn->OnNavigation(QUrl(other)), AccountSignIn::Navigation::Refuse) << other;
    // There is still one close request, so the refused addresses raised no other.
    EXPECT_EQ(close.size(), 1);
    EXPECT_FALSE(AccountsWritten("Facebook"));
}

}  // namespace

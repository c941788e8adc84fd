// The pieces of adding an account that need no browser: the redirect matcher, the answers read
// from a redirect, the sign-in pages, the bounded exchanges against the fakes and the account
// writer.
#include "LoginRedirect.h"
#include "SignInExchange.h"
#include "SignInPages.h"
#include "SignedInAccounts.h"

#include "FakeFacebook.h"
#include "FakeInstagram.h"
#include "FakeTwitter.h"
#include "QtPrinters.h"
#include "ScopedEnvironment.h"
#include "TSafeRegistry.h"
#include "TempProfile.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

// The redirect registered for sign-in. It is also the base address for building the redirects in
// the cases below.
const QString Redirect = QStringLiteral("https://www.tilevista.example/login-success.php");
const QString UserAgent = QStringLiteral("Tilevista V.0.1.0.1");

// A target matches only when its scheme, host (compared without regard to case), port (443 given
// outright equals the https default) and exact path match. Query and fragment are ignored.
// Look-alikes fail: extra text after the path or host, the redirect placed inside another
// address's query or path, plain http, another port, and empty or non-http targets.
TEST(LoginRedirect, MatchesSchemeHostPortAndPathWhateverTheQuery) {
    const struct {
        const char* target;
        bool matches;
    } cases[] = {
        {"https://www.tilevista.example/login-success.php?code=1&state=2", true},
        {"https://www.tilevista.example/login-success.php", true},
        {"HTTPS://WWW.TILEVISTA.EXAMPLE/LOGIN-SUCCESS.PHP?code=1", true},
        {"https://www.tilevista.example:443/login-success.php#frag", true},
        {"https://www.tilevista.example/login-success.php.evil.test/?code=1", false},
        {"https://www.tilevista.example/login-success.php/more", false},
        {"https://www.tilevista.example.evil.test/login-success.php?code=1", false},
        {"https://evil.test/login-success.php?code=1", false},
        {"https://evil.test/?next=https://www.tilevista.example/login-success.php", false},
        {"https://evil.test/https://www.tilevista.example/login-success.php", false},
        {"http://www.tilevista.example/login-success.php?code=1", false},
        {"https://www.tilevista.example:8443/login-success.php?code=1", false},
        {"https://www.tilevista.example/", false},
        {"about:blank", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsLoginRedirect(QUrl(QString::fromUtf8(c.target)), QUrl(Redirect)), c.matches)
            << c.target;
}

// The code is returned percent-decoded ("C%2B2%26x" gives "C+2&x"). It is returned only when the
// returned state begins with the sent one; characters after it are allowed, but a shorter or
// prefixed state is not. A missing or empty code, or an error parameter, gives no code.
TEST(LoginRedirect, TheCodeNeedsTheStateSentAtItsStart) {
    const QString sent = QStringLiteral("AbcDefGhiJklMnoPqrStuVwxYzAbcDef");
    const struct {
        QString query;
        std::optional<QString> code;
    } cases[] = {
        {"code=C1&state=" + sent, QStringLiteral("C1")},
        {"state=" + sent + "&code=C%2B2%26x", QStringLiteral("C+2&x")},
        {"code=C3&state=" + sent + "%23_%3D_", QStringLiteral("C3")},  // extra characters after it
        {"code=C4&state=" + sent.left(31), std::nullopt},              // shorter
        {"code=C5&state=x" + sent, std::nullopt},                      // a different state
        {"code=C6", std::nullopt},
        {"state=" + sent, std::nullopt},
        {"code=&state=" + sent, std::nullopt},
        {"error=access_denied&code=C7&state=" + sent, std::nullopt},
    };
    for (const auto& c : cases) {
        QUrl redirect(Redirect);
        redirect.setQuery(c.query);
        EXPECT_EQ(AuthorizationCode(redirect, sent), c.code) << qPrintable(c.query);
    }
    // An empty sent state never yields a code, even when the returned state is empty too.
    EXPECT_EQ(AuthorizationCode(QUrl(Redirect + "?code=C&state="), QString()), std::nullopt);
}

// The verifier is accepted when oauth_token is absent or equals the held request token. A
// different token, or a missing or empty verifier, gives nothing.
TEST(LoginRedirect, TheVerifierMustComeForTheRequestTokenHeld) {
    const struct {
        const char* query;
        std::optional<QString> verifier;
    } cases[] = {
        {"oauth_token=rt&oauth_verifier=v1", QStringLiteral("v1")},
        {"oauth_verifier=v2", QStringLiteral("v2")},
        {"oauth_token=other&oauth_verifier=v3", std::nullopt},
        {"oauth_token=rt", std::nullopt},
        {"oauth_token=rt&oauth_verifier=", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TwitterVerifier(QUrl(Redirect + "?" + c.query), QStringLiteral("rt")), c.verifier)
            << qPrintable(c.query);
}

TEST(LoginRedirect, StatesAreThirtyTwoLettersAndNeverRepeat) {
    static const QRegularExpression letters(QStringLiteral("^[a-zA-Z]{32}$"));
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i) {
        const QString state = NewLoginState();
        EXPECT_TRUE(letters.match(state).hasMatch()) << qPrintable(state);
        seen.insert(state);
    }
    // The set holds all 200 states, so none repeated in this run.
    EXPECT_EQ(seen.size(), 200);
}

TEST(SignInPages, ServiceNamesRedirectPagesAndEncodedSignInAddresses) {
    EXPECT_EQ(SignInServiceOf("Facebook"), SignInService::Facebook);
    EXPECT_EQ(SignInServiceOf("INSTAGRAM"), SignInService::Instagram);
    EXPECT_EQ(SignInServiceOf("twitter"), SignInService::Twitter);
    // Names are matched without regard to case but are not trimmed, so "facebook " is unknown.
    for (const char* unknown : {"", "flickr", "facebook ", "--add-account"})
        EXPECT_EQ(SignInServiceOf(unknown), std::nullopt) << unknown;

    const TempProfile profile;  // the sign-in hosts lead nowhere unless a test says otherwise
    const ScopedEnvironment facebook("TILEVISTA_FACEBOOK_LOGIN_ADDRESS", "http://127.0.0.1:81");
    const ScopedEnvironment instagram("TILEVISTA_INSTAGRAM_LOGIN_ADDRESS", "http://127.0.0.1:82/");
    const ScopedEnvironment redirect("TILEVISTA_PRODUCT_LOGIN_REDIRECT", "http://127.0.0.1:83/r");
    // The redirect base has "/login-success.php" appended for Facebook and Twitter, and
    // "/login-success-ig.php" for Instagram. The login addresses are joined with a single slash
    // whether or not the variable ends in one (":81" and ":82/").
    EXPECT_EQ(LoginRedirectPage(SignInService::Facebook),
              "http://127.0.0.1:83/r/login-success.php");
    EXPECT_EQ(LoginRedirectPage(SignInService::Twitter), "http://127.0.0.1:83/r/login-success.php");
    EXPECT_EQ(LoginRedirectPage(SignInService::Instagram),
              "http://127.0.0.1:83/r/login-success-ig.php");

    // Every value is percent-encoded: "&" becomes %26 and the blank in the state becomes %20. The
    // scope is encoded as given, with commas as %2C and its own blanks as %20. For Instagram the
    // scope words are joined with "+".
    const QString fb = SignInAddress(SignInService::Facebook, "id&1", "http://h/p?a=b", "S T",
                                     SignInScope(SignInService::Facebook));
    EXPECT_TRUE(
        fb.startsWith("http://127.0.0.1:81/dialog/oauth?client_id=id%261"
                      "&redirect_uri=http%3A%2F%2Fh%2Fp%3Fa%3Db&display=popup&state=S%20T"
                      "&scope=friends_status%2Cfriends_about_me%2C"))
        << qPrintable(fb);
    EXPECT_TRUE(fb.endsWith("%2Cuser_photos%2C%20publish_stream%2C%20publish_actions")) << qPrintable(fb);
    EXPECT_EQ(SignInAddress(SignInService::Instagram, "cid", "http://h/ig", "st",
                            SignInScope(SignInService::Instagram)),
              "http://127.0.0.1:82/oauth/authorize/?client_id=cid&redirect_uri=http%3A%2F%2Fh%2Fig"
              "&response_type=code&state=st&scope=basic+comments+relationships+likes");
    // The query the service reads back holds each value as it was given.
    const QUrlQuery query{QUrl(fb)};
    EXPECT_EQ(query.queryItemValue("redirect_uri", QUrl::FullyDecoded), "http://h/p?a=b");
    EXPECT_EQ(query.queryItemValue("client_id", QUrl::FullyDecoded), "id&1");
}

// Each test gets new fakes and environment variables that point the exchanges at them. Members are
// built in the order they are declared, so every fake exists before the ScopedEnvironment that
// reads its address.
class SignInExchangeTest : public testing::Test {
protected:
    TempProfile profile;
    FakeFacebook facebook;
    FakeInstagram instagram;
    FakeTwitter twitter;
    ScopedEnvironment facebookAddress{"TILEVISTA_FACEBOOK_ADDRESS", facebook.Address().toUtf8()};
    ScopedEnvironment instagramAddress{"TILEVISTA_INSTAGRAM_ADDRESS",
                                       instagram.BaseAddress().toUtf8()};
    ScopedEnvironment twitterAddress{"TILEVISTA_TWITTER_ADDRESS", twitter.Address().toUtf8()};
    ScopedEnvironment consumerKey{"TILEVISTA_TWITTER_CONSUMER_KEY", FakeTwitter::ConsumerKey};
    ScopedEnvironment consumerSecret{"TILEVISTA_TWITTER_CONSUMER_SECRET",
                                     FakeTwitter::ConsumerSecret};
};

TEST_F(SignInExchangeTest, FacebookGivesTheTokenAndTheSignedInUser) {
    // Only the token exchange is overridden. The uid 4 and the name come from a later request to
    // the fake's user endpoint, made with the token just received.
    facebook.Web().Answer(
        "/oauth/access_token",
        {.body = QByteArray("access_token=") + FakeFacebook::AcceptedToken + "&expires=5183999"});
    const auto account = CompleteFacebookSignIn("the code", Redirect, UserAgent, {});
    ASSERT_TRUE(account);
    EXPECT_EQ(account->uid, "4");
    EXPECT_EQ(account->name, "Account Owner");
    EXPECT_EQ(account->profile_url, "https://www.facebook.com/4");
    EXPECT_EQ(account->access_token, FakeFacebook::AcceptedToken);
    EXPECT_EQ(account->expires, 5183999);
    // The first recorded request is the exchange, with the code percent-encoded at the end of its
    // target.
    EXPECT_TRUE(facebook.Web().Requests().first().target.endsWith("&code=the%20code"));

    // A token Facebook refuses, or an exchange it refuses: no account.
    facebook.SetAcceptedToken("another token");
    EXPECT_FALSE(CompleteFacebookSignIn("the code", Redirect, UserAgent, {}));
    facebook.Web().Answer("/oauth/access_token", {.status = 400, .body = "{\"error\":{}}"});
    EXPECT_FALSE(CompleteFacebookSignIn("the code", Redirect, UserAgent, {}));
}

TEST_F(SignInExchangeTest, AStalledTokenEndpointEndsByTheDeadlineOrAtTheStopRequest) {
    // The endpoint would answer only after 60 s, so any timely return shows that the deadline or
    // the stop flag cut the wait short.
    facebook.Web().Answer("/oauth/access_token", {.delayMs = 60000});
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(
        CompleteFacebookSignIn("c", Redirect, UserAgent, {.deadline = QDeadlineTimer(1500)}));
    EXPECT_LT(timer.elapsed(), 4000);

    std::atomic<bool> stop{false};
    // The flag is set from another thread after 300 ms, so the exchange must check it while the
    // request is still waiting.
    std::thread stopper([&stop] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        stop = true;
    });
    timer.restart();
    EXPECT_FALSE(CompleteFacebookSignIn("c", Redirect, UserAgent, {.stop = &stop}));
    stopper.join();
    EXPECT_LT(timer.elapsed(), 3000);
}

TEST_F(SignInExchangeTest, InstagramNeedsATokenAndAUserWithIdAndUsername) {
    const struct {
        const char* what;
        QByteArray body;
        bool ok;
    } cases[] = {
        {"complete",
         R"({"access_token":"ig-token","user":{"id":"4242","username":"anna","full_name":"Anna A",)"
         R"("profile_picture":"http://p/a.jpg"}})",
         true},
        {"no user.id", R"({"access_token":"ig-token","user":{"username":"anna"}})", false},
        {"empty user.id", R"({"access_token":"ig-token","user":{"id":"","username":"a"}})", false},
        {"an id reaching into another key",
         R"({"access_token":"t","user":{"id":"1\\2","username":"a"}})", false},
        {"no username", R"({"access_token":"ig-token","user":{"id":"4242"}})", false},
        {"an empty token", R"({"access_token":"","user":{"id":"4242","username":"a"}})", false},
        {"no token", R"({"user":{"id":"4242","username":"a"}})", false},
        {"no user", R"({"access_token":"ig-token"})", false},
        {"not JSON", "<html>", false},
    };
    for (const auto& c : cases) {
        instagram.Web().Answer("/oauth/access_token", {.body = c.body});
        const auto account = CompleteInstagramSignIn("code", Redirect, UserAgent, {});
        EXPECT_EQ(account.has_value(), c.ok) << c.what;
        // Only the complete case is checked field by field. For the other cases it is enough that
        // no account comes back.
        if (account && c.ok) {
            EXPECT_EQ(account->id, "4242");
            EXPECT_EQ(account->username, "anna");
            EXPECT_EQ(account->full_name, "Anna A");
            EXPECT_EQ(account->profile_picture, "http://p/a.jpg");
            EXPECT_EQ(account->access_token, "ig-token");
        }
    }
}

TEST_F(SignInExchangeTest, TwitterWritesNoAccountWithoutAUserId) {
    const auto authorization = StartTwitterSignIn(Redirect, {});
    ASSERT_TRUE(authorization);
    // The authorization address opened in the browser must not carry the request-token secret.
    EXPECT_FALSE(authorization->address.contains("secret"));
    const auto access =
        CompleteTwitterSignIn(authorization->requestToken, FakeTwitter::Verifier, UserAgent, {});
    ASSERT_TRUE(access);
    EXPECT_EQ(QString::number(access->user_id), FakeTwitter::UserId);

    // An access answer without user_id yields no access, so no account can be written without a
    // user id.
    twitter.Web().Answer("/oauth/access_token",
                         {.body = QByteArray("oauth_token=t&oauth_token_secret=s&screen_name=x")});
    EXPECT_FALSE(
        CompleteTwitterSignIn(authorization->requestToken, FakeTwitter::Verifier, UserAgent, {}));
    // A failed request-token step ends the sign-in before any address is built.
    twitter.Web().Answer("/oauth/request_token", {.status = 500});
    EXPECT_FALSE(StartTwitterSignIn(Redirect, {}));
}

// Each account is written under "<service>\\Accounts\\<id>". Every token and secret is stored
// enciphered, checked both as different from the plain text and as deciphering back to it.
TEST_F(SignInExchangeTest, AccountsAreWrittenWithTheirTokensEnciphered) {
    const StoredTokenCipher cipher = StoredTokenCipher::OfProgram();
    ASSERT_TRUE(WriteFacebookAccount({"4", "Owner", "https://fb/4", "fb-token", 5183999}, cipher));
    ASSERT_TRUE(
        WriteInstagramAccount({"42", "Anna A", "anna", "http://p/a.jpg", "ig-token"}, cipher));
    TwitterAccess twitterAccess;
    // The id is beyond the 32-bit range, and the key name keeps all of its digits.
    twitterAccess.user_id = 4200000000000000042;
    twitterAccess.screen_name = "fake_user";
    twitterAccess.token = {"tw-token", "tw-secret"};
    ASSERT_TRUE(WriteTwitterAccount(twitterAccess, cipher));

    TSafeRegistry key;
    ASSERT_TRUE(key.OpenKey("Facebook\\Accounts\\4", false));
    // A written account is enabled. The false passed in is the default, returned only if the value
    // were missing.
    EXPECT_TRUE(key.RBool("enabled", false));
    EXPECT_EQ(key.RString("name"), "Owner");
    EXPECT_EQ(key.RString("profile_url"), "https://fb/4");
    EXPECT_EQ(key.RInteger("expires", 0), 5183999);
    EXPECT_NE(key.RString("access_token"), "fb-token");
    EXPECT_EQ(cipher.Decipher(key.RString("access_token")), "fb-token");
    ASSERT_TRUE(key.OpenKey("Instagram\\Accounts\\42", false));
    EXPECT_EQ(key.RString("username"), "anna");
    EXPECT_EQ(key.RString("full_name"), "Anna A");
    EXPECT_EQ(key.RString("profile_picture"), "http://p/a.jpg");
    EXPECT_EQ(cipher.Decipher(key.RString("access_token")), "ig-token");
    ASSERT_TRUE(key.OpenKey("Twitter\\Accounts\\4200000000000000042", false));
    EXPECT_EQ(key.RString("screen_name"), "fake_user");
    EXPECT_EQ(cipher.Decipher(key.RString("oauth_token")), "tw-token");
    EXPECT_EQ(cipher.Decipher(key.RString("oauth_token_secret")), "tw-secret");
    EXPECT_NE(key.RString("oauth_token_secret"), "tw-secret");
}

}  // namespace

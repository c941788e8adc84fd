/*
 * Drives the Twitter OAuth 1.0a client against the local FakeTwitter. It checks the request-token
 * step, the verifier-for-access-token exchange and address signing. The fake checks each signature
 * and counts refusals through Rejected(), so a test asserts both the parsed result and how many
 * requests were refused. The fixture points TILEVISTA_TWITTER_ADDRESS at the fake, whose address
 * ends with a slash, so paths are appended straight onto it.
 */
#include "TwitterClient.h"

#include "FakeTwitter.h"
#include "HttpHelpers.h"
#include "QtPrinters.h"
#include "ScopedEnvironment.h"

#include <QUrl>

#include <gtest/gtest.h>

namespace {

const OAuthCredentials Consumer{FakeTwitter::ConsumerKey, FakeTwitter::ConsumerSecret};
const OAuthCredentials RequestToken{FakeTwitter::RequestToken, FakeTwitter::RequestTokenSecret};
const OAuthCredentials AccessToken{FakeTwitter::AccessToken, FakeTwitter::AccessTokenSecret};
// The callback holds a blank, '?', '&' and a non-ASCII letter, so the signing and the authorize
// address must percent-encode all of them.
const QString Callback = QStringLiteral("http://127.0.0.1/login done?a=1&b=ä");

// Splits a form or query string on '&' and keeps the text before each '=', so tests can compare
// parameter order without the changing nonce, timestamp and signature values.
QStringList NamesOf(const QByteArray& query) {
    QStringList names;
    for (const QByteArray& piece : query.split('&'))
        names << QString::fromUtf8(piece.left(piece.indexOf('=')));
    return names;
}

QByteArray QueryOf(const QByteArray& target) {
    // When there is no '?', indexOf gives -1 and mid(0) returns the whole target. The POST test
    // uses this to show that the target has no query.
    return target.mid(target.indexOf('?') + 1);
}

class TwitterClientTest : public testing::Test {
protected:
    FakeTwitter twitter;
    ScopedEnvironment address{"TILEVISTA_TWITTER_ADDRESS", twitter.Address().toUtf8()};
};

TEST_F(TwitterClientTest, TheRequestTokenGivesAnAuthorizationAddressWithoutTheSecret) {
    const TwitterAuthorization authorization = TwitterRequestToken(Consumer, Callback);
    EXPECT_EQ(twitter.Rejected(), 0) << "the signature, oauth_callback included, was accepted";
    EXPECT_EQ(authorization.requestToken.key, FakeTwitter::RequestToken);
    EXPECT_EQ(authorization.requestToken.secret, FakeTwitter::RequestTokenSecret);
    EXPECT_EQ(authorization.address,
              twitter.Address() + "oauth/authorize?oauth_token=fake-request-token&oauth_callback=" +
                  QString::fromLatin1(QUrl::toPercentEncoding(Callback)));
    EXPECT_FALSE(authorization.address.contains("secret"));

    // The request token is asked for with a GET that carries every OAuth parameter, callback
    // included, in the query in sorted order, not in an Authorization header.
    const FakeRequest request = twitter.Web().Requests().value(0);
    EXPECT_EQ(request.method, "GET");
    EXPECT_TRUE(request.Header("Authorization").isEmpty());
    EXPECT_EQ(NamesOf(QueryOf(request.target)),
              (QStringList{"oauth_callback", "oauth_consumer_key", "oauth_nonce", "oauth_signature",
                           "oauth_signature_method", "oauth_timestamp", "oauth_version"}));
}

TEST_F(TwitterClientTest, ARequestTokenAnswerThatIsNotCompleteGivesNoAddress) {
    struct Case {
        const char* name;
        FakeResponse answer;
        bool address;
    };
    // An answer counts as complete only with a status of 200, a non-empty token secret and
    // oauth_callback_confirmed set to true. The first case shows the flag is compared without
    // regard to case and the trailing newline is ignored. "+%20" decodes to blanks and is treated
    // as no secret.
    const Case cases[] = {
        {"confirmed in any case",
         {.body = "oauth_token=t&oauth_token_secret=s&oauth_callback_confirmed=TRUE\n"},
         true},
        {"callback not confirmed", {.body = "oauth_token=t&oauth_token_secret=s"}, false},
        {"callback refused",
         {.body = "oauth_token=t&oauth_token_secret=s&oauth_callback_confirmed=false"},
         false},
        {"blank secret",
         {.body = "oauth_token=t&oauth_token_secret=+%20&oauth_callback_confirmed=true"},
         false},
        {"no secret",
         {.body = "oauth_token=t&oauth_token_secret=&oauth_callback_confirmed=true"},
         false},
        {"an error status",
         {.status = 500,
          .body = "oauth_token=t&oauth_token_secret=s&oauth_callback_confirmed=true"},
         false},
        {"an empty answer", {.body = ""}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        twitter.Web().Answer("/oauth/request_token", c.answer);
        EXPECT_EQ(!TwitterRequestToken(Consumer, Callback).address.isEmpty(), c.address);
    }

    // A consumer secret the service does not know is refused, and nothing is left to use.
    EXPECT_TRUE(
        TwitterRequestToken({FakeTwitter::ConsumerKey, "wrong"}, Callback).address.isEmpty());
    EXPECT_EQ(twitter.Rejected(), 1);
}

TEST_F(TwitterClientTest, TheVerifierIsExchangedForTheAccountsToken) {
    const TwitterAccess access =
        TwitterAccessToken("Tilevista V.1", Consumer, RequestToken, FakeTwitter::Verifier);
    EXPECT_EQ(twitter.Rejected(), 0);
    ASSERT_TRUE(access.success);
    EXPECT_EQ(access.token.key, FakeTwitter::AccessToken);
    EXPECT_EQ(access.token.secret, FakeTwitter::AccessTokenSecret);
    // The user id is beyond the 32-bit range, so the access result must hold it in a 64-bit field.
    EXPECT_EQ(access.user_id, 4200000000000000042);
    EXPECT_EQ(access.screen_name, FakeTwitter::ScreenName);

    // A form POST: the signed parameters first, then the callback and the verifier.
    const FakeRequest request = twitter.Web().Requests().value(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.Header("User-Agent"), "Tilevista V.1");
    EXPECT_EQ(QueryOf(request.target), request.target) << "nothing in the query";
    // The sorted signed parameters come first. oauth_callback (set to "oob") and oauth_verifier
    // are appended after them, outside the sort.
    EXPECT_EQ(NamesOf(request.body),
              (QStringList{"oauth_consumer_key", "oauth_nonce", "oauth_signature",
                           "oauth_signature_method", "oauth_timestamp", "oauth_token",
                           "oauth_version", "oauth_callback", "oauth_verifier"}));
    EXPECT_TRUE(request.body.endsWith("&oauth_callback=oob&oauth_verifier=fake-verifier"));
}

TEST_F(TwitterClientTest, AnAccessTokenWithoutItsSecretOrAWrongVerifierIsAFailure) {
    // A verifier the fake did not issue is refused and counted. An empty user agent is accepted as
    // input.
    EXPECT_FALSE(TwitterAccessToken({}, Consumer, RequestToken, "guessed").success);
    EXPECT_EQ(twitter.Rejected(), 1);

    // A 200 answer is not enough: an empty oauth_token_secret makes the exchange a failure.
    twitter.Web().Answer("/oauth/access_token",
                         {.body = "oauth_token=t&oauth_token_secret=&user_id=1&screen_name=x"});
    const TwitterAccess access =
        TwitterAccessToken({}, Consumer, RequestToken, FakeTwitter::Verifier);
    EXPECT_FALSE(access.success) << "a 200 answer with an empty secret";
}

TEST_F(TwitterClientTest, ASignedAddressKeepsItsOwnParametersAmongTheSortedOAuthOnes) {
    const QString address = twitter.Address() + "1.1/trends/place.json?id=1&exclude=hashtags";
    twitter.Web().Answer("/1.1/trends/place.json", {.body = "[]"});
    const std::optional<QString> signedAddress = SignTwitterAddress(address, AccessToken, Consumer);
    ASSERT_TRUE(signedAddress);
    ASSERT_TRUE(signedAddress->startsWith(twitter.Address() + "1.1/trends/place.json?"));
    const QByteArray query = QueryOf(signedAddress->toUtf8());
    // The address's own parameters are merged with the OAuth ones and sorted by name, so "exclude"
    // and "id" come before every "oauth_" name. Only the token key goes into the query; the token
    // secret is used only to sign.
    EXPECT_EQ(NamesOf(query), (QStringList{"exclude", "id", "oauth_consumer_key", "oauth_nonce",
                                           "oauth_signature", "oauth_signature_method",
                                           "oauth_timestamp", "oauth_token", "oauth_version"}));
    EXPECT_TRUE(query.startsWith("exclude=hashtags&id=1&"));
    EXPECT_FALSE(query.contains(QUrl::toPercentEncoding(FakeTwitter::AccessTokenSecret)));
    EXPECT_EQ(HttpGet(*signedAddress).status, 200);
    EXPECT_EQ(twitter.Rejected(), 0);

    // The own parameters are part of the signature: without exclude=hashtags it no longer holds.
    QString stripped = *signedAddress;
    stripped.remove("exclude=hashtags&");
    // Removing a signed parameter breaks the signature, and the fake answers 401.
    EXPECT_EQ(HttpGet(stripped).status, 401);
    // Nor does a signature made with another token secret.
    const std::optional<QString> wrong =
        SignTwitterAddress(address, {FakeTwitter::AccessToken, "wrong"}, Consumer);
    ASSERT_TRUE(wrong);
    const HttpResponse refused = HttpGet(*wrong);
    EXPECT_EQ(refused.status, 401);
    EXPECT_TRUE(refused.body.contains("Could not authenticate you"));
    // Two refusals in total: the stripped address and the signature made with the wrong secret.
    EXPECT_EQ(twitter.Rejected(), 2);

    // Text that is not an address, and a scheme other than HTTP, give no signed address.
    EXPECT_FALSE(SignTwitterAddress("not an address", AccessToken, Consumer));
    EXPECT_FALSE(SignTwitterAddress("ftp://h/p", AccessToken, Consumer));
}

}  // namespace

#pragma once

#include "FakeWebService.h"

#include <QMap>
#include <QString>

#include <mutex>

// One place of the trends' place list.
struct FakeTrendPlace {
    QString name;
    qint64 woeid = 0;
    qint64 parentid = 0;
    int placeTypeCode = 7;  // 12 a country, 19 the world, 7 a town
};

// The Twitter API on 127.0.0.1 for tests: the timelines, the trends of a place and the sign-in
// token endpoints, below "/1.1/" and "/oauth/" (other paths, such as pictures, are unsigned).
// It checks the OAuth 1.0a HMAC-SHA1 signature of every request against the
// consumer secret and the secret of the token it names, computed on its own, and answers a wrong
// signature or an unknown consumer with 401 and the service's "Could not authenticate you" error,
// an unknown token with 401 and the "Invalid or expired token" error. Signed requests get the
// scripted answer of their path (script them through Web()). "/oauth/authorize" is the
// one-click authorization page: its link "allow" leads to the oauth_callback it was given, with
// the request token and the verifier.
class FakeTwitter {
public:
    static constexpr const char* ConsumerKey = "fake-consumer-key";
    static constexpr const char* ConsumerSecret = "fake consumer secret";
    static constexpr const char* RequestToken = "fake-request-token";
    static constexpr const char* RequestTokenSecret = "fake request secret";
    static constexpr const char* Verifier = "fake-verifier";
    static constexpr const char* AccessToken = "fake-access-token";
    static constexpr const char* AccessTokenSecret = "fake access secret";
    static constexpr const char* UserId = "4200000000000000042";
    static constexpr const char* ScreenName = "fake_user";

    // Knows the consumer, the request token and the access token above. The request-token path
    // answers with the request token once the request names its oauth_callback; the access-token
    // path with the access token once the request names the verifier above.
    FakeTwitter();

    // "/1/trends/available.json" (unsigned, as the service serves it) answers with these places.
    void SetTrendPlaces(const QList<FakeTrendPlace>& places);

    // Another account's token that signed requests may carry.
    void AddToken(const QString& token, const QString& secret);

    FakeWebService& Web() { return m_web; }
    const FakeWebService& Web() const { return m_web; }
    // The base address, as TILEVISTA_TWITTER_ADDRESS takes it.
    QString Address() const { return m_web.Address(QStringLiteral("/")); }
    // Requests turned away with 401 so far.
    int Rejected() const;

private:
    std::optional<FakeResponse> Verify(const FakeRequest& request);
    FakeResponse AuthorizationPage(const FakeRequest& request) const;

    FakeWebService m_web;
    mutable std::mutex m_mutex;
    QMap<QString, QString> m_tokenSecrets;
    int m_rejected = 0;
};

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// OAuth 1.0a request signing with HMAC-SHA1 (RFC 5849). Parameter names and values are held
// decoded; the encoding of section 3.6 (UrlEncode) is applied where the protocol says.

struct OAuthParameter {
    QString name;
    QString value;

    bool operator==(const OAuthParameter&) const = default;
};
using OAuthParameters = QList<OAuthParameter>;

struct OAuthCredentials {
    QString key;  // the consumer key or the token; an empty token takes no part
    QString secret;
};

// What makes each signed request unique; Fresh() for a real request, fixed values in tests.
struct OAuthStamp {
    QString nonce;
    qint64 timestamp = 0;

    static OAuthStamp Fresh();
};

// The name=value pieces of the query of an address (after the first "?"), decoded: "+" as a
// blank and "%XX" as that byte, the result read as UTF-8. A piece without "=" has an empty value.
OAuthParameters QueryParameters(const QString& address);

// The parameters encoded, sorted by encoded name and then by encoded value, and joined as
// "name=value" pieces with "&" (section 3.4.1.3.2).
QString NormalizedParameters(const OAuthParameters& parameters);

// Scheme and host in lower case, the port only when it is not the scheme's default, and the
// path, without the query (section 3.4.1.2).
QString BaseStringUri(const QString& address);

// The signature base string: method, base string URI and normalized parameters, each encoded,
// joined with "&". parameters are those of the query of address together with body and
// protocol parameters, without oauth_signature.
QByteArray SignatureBaseString(const QString& method, const QString& address,
                               const OAuthParameters& parameters);

// Base64 of the HMAC-SHA1 of the base string under the key "consumer secret&token secret", both
// encoded.
QString HmacSha1Signature(const QByteArray& baseString, const QString& consumerSecret,
                          const QString& tokenSecret);

// Every parameter of the signed request, sorted as the normalized parameters are: those of the
// query of address, the extra ones (body parameters, oauth_callback), and the protocol
// parameters oauth_consumer_key, oauth_nonce, oauth_signature_method "HMAC-SHA1",
// oauth_timestamp, oauth_token when there is a token, oauth_version "1.0" and oauth_signature.
OAuthParameters SignedParameters(const QString& method, const QString& address,
                                 const OAuthCredentials& consumer, const OAuthCredentials& token,
                                 const OAuthStamp& stamp, const OAuthParameters& extra = {});

// The parameters as a query or form body: encoded "name=value" pieces in their order, joined
// with "&".
QString EncodedParameters(const OAuthParameters& parameters);

/*
 * Builds OAuth 1.0a HMAC-SHA1 signatures. The address's query is decoded into parameters and
 * joined with the protocol and extra parameters. These are sorted and encoded into the normalized
 * string, which is combined with the method and the base string URI into the base string, and that
 * is signed with the two secrets. SignedParameters runs this whole path for one request and
 * returns the parameters, sorted, with oauth_signature added. Parameters stay decoded throughout;
 * UrlEncode is applied only when sorting, joining and building the base string and the key.
 */
#include "OAuthSignature.h"

#include "WebText.h"

#include <QDateTime>
#include <QUrl>
#include <QUuid>

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>

namespace {

QString FormDecoded(QString text) {
    // '+' becomes a blank before percent decoding, so "%2B" still yields a literal '+'.
    text.replace(QLatin1Char('+'), QLatin1Char(' '));
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text.toLatin1()));
}

OAuthParameters Sorted(OAuthParameters parameters) {
    // Byte order of the encoded forms: encoded texts are plain ASCII, so comparing them as
    // UTF-16 gives the same order.
    std::stable_sort(parameters.begin(), parameters.end(),
                     [](const OAuthParameter& a, const OAuthParameter& b) {
                         const QString nameA = UrlEncode(a.name), nameB = UrlEncode(b.name);
                         if (nameA != nameB) return nameA < nameB;
                         return UrlEncode(a.value) < UrlEncode(b.value);
                     });
    return parameters;
}

}  // namespace

OAuthStamp OAuthStamp::Fresh() {
    // Id128 gives the UUID as 32 hex digits without braces or dashes; the timestamp is in whole
    // seconds.
    return {QUuid::createUuid().toString(QUuid::Id128),
            QDateTime::currentDateTimeUtc().toSecsSinceEpoch()};
}

OAuthParameters QueryParameters(const QString& address) {
    const qsizetype question = address.indexOf(QLatin1Char('?'));
    if (question < 0) return {};
    OAuthParameters parameters;
    // Only the text after the first "?" is read; empty pieces from "&&" are skipped.
    for (const QString& piece : address.mid(question + 1).split(QLatin1Char('&'))) {
        if (piece.isEmpty()) continue;
        // The first "=" splits the piece, so "a=b=c" gives the name "a" and the value "b=c".
        const qsizetype equals = piece.indexOf(QLatin1Char('='));
        if (equals < 0)
            parameters.append({FormDecoded(piece), {}});
        else
            parameters.append(
                {FormDecoded(piece.left(equals)), FormDecoded(piece.mid(equals + 1))});
    }
    return parameters;
}

QString EncodedParameters(const OAuthParameters& parameters) {
    QStringList pieces;
    for (const OAuthParameter& p : parameters)
        pieces << UrlEncode(p.name) + QLatin1Char('=') + UrlEncode(p.value);
    return pieces.join(QLatin1Char('&'));
}

QString NormalizedParameters(const OAuthParameters& parameters) {
    return EncodedParameters(Sorted(parameters));
}

QString BaseStringUri(const QString& address) {
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    QString uri = scheme + QStringLiteral("://") + url.host().toLower();
    // port() is -1 when the address names no port.
    const int port = url.port();
    const bool defaultPort = port < 0 || (scheme == QLatin1String("http") && port == 80) ||
                             (scheme == QLatin1String("https") && port == 443);
    if (!defaultPort) uri += QLatin1Char(':') + QString::number(port);
    // The path keeps the percent escapes that the address has.
    QString path = url.path(QUrl::FullyEncoded);
    return uri + (path.isEmpty() ? QStringLiteral("/") : path);
}

QByteArray SignatureBaseString(const QString& method, const QString& address,
                               const OAuthParameters& parameters) {
    // The address's own query parameters are added here, so callers pass only body and protocol
    // parameters. The result is ASCII, as every part is encoded.
    return (UrlEncode(method.toUpper()) + QLatin1Char('&') + UrlEncode(BaseStringUri(address)) +
            QLatin1Char('&') +
            UrlEncode(NormalizedParameters(QueryParameters(address) + parameters)))
        .toLatin1();
}

QString HmacSha1Signature(const QByteArray& baseString, const QString& consumerSecret,
                          const QString& tokenSecret) {
    // The "&" stays even when the token secret is empty, giving "encoded consumer secret&".
    const QByteArray key =
        (UrlEncode(consumerSecret) + QLatin1Char('&') + UrlEncode(tokenSecret)).toLatin1();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // A failed HMAC gives an empty signature.
    if (!HMAC(EVP_sha1(), key.constData(), int(key.size()),
              reinterpret_cast<const unsigned char*>(baseString.constData()),
              size_t(baseString.size()), digest, &length))
        return {};
    // SHA-1 gives 20 bytes, so the signature has 28 Base64 characters.
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(digest), int(length)).toBase64());
}

OAuthParameters SignedParameters(const QString& method, const QString& address,
                                 const OAuthCredentials& consumer, const OAuthCredentials& token,
                                 const OAuthStamp& stamp, const OAuthParameters& extra) {
    OAuthParameters protocol = extra;
    protocol.append({QStringLiteral("oauth_consumer_key"), consumer.key});
    protocol.append({QStringLiteral("oauth_nonce"), stamp.nonce});
    protocol.append({QStringLiteral("oauth_signature_method"), QStringLiteral("HMAC-SHA1")});
    protocol.append({QStringLiteral("oauth_timestamp"), QString::number(stamp.timestamp)});
    // Without a token key no oauth_token is sent, but the signing key still uses the token secret.
    if (!token.key.isEmpty()) protocol.append({QStringLiteral("oauth_token"), token.key});
    protocol.append({QStringLiteral("oauth_version"), QStringLiteral("1.0")});
    // The base string is built before oauth_signature exists, since the signature covers every
    // other parameter.
    const QByteArray baseString = SignatureBaseString(method, address, protocol);
    // The returned list also holds the address's own query parameters.
    OAuthParameters all = QueryParameters(address) + protocol;
    all.append({QStringLiteral("oauth_signature"),
                HmacSha1Signature(baseString, consumer.secret, token.secret)});
    return Sorted(all);
}

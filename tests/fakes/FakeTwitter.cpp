/*
 * Fakes Twitter's OAuth 1.0a checks on top of FakeWebService. The constructor scripts the token
 * endpoints and the authorization page, then installs Verify as the check that runs before every
 * request. Verify runs on the service's thread and reads the token secrets and the rejection count
 * under m_mutex. The test's thread writes the same fields through AddToken and reads them through
 * Rejected.
 */
#include "FakeTwitter.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <utility>

namespace {

using Parameters = QList<std::pair<QByteArray, QByteArray>>;

// Decoded pieces of a query or form body.
Parameters Decoded(const QByteArray& text) {
    Parameters parameters;
    // Empty pieces, as in "a=1&&b=2", are skipped. A piece without '=' gives an empty value.
    for (const QByteArray& piece : text.split('&')) {
        if (piece.isEmpty()) continue;
        const qsizetype equals = piece.indexOf('=');
        const auto decode = [](QByteArray part) {
            // '+' becomes a space before percent-decoding, so "%2B" still decodes to a literal
            // '+'.
            return QByteArray::fromPercentEncoding(part.replace('+', ' '));
        };
        parameters.append({decode(piece.left(equals < 0 ? piece.size() : equals)),
                           equals < 0 ? QByteArray() : decode(piece.mid(equals + 1))});
    }
    return parameters;
}

// With empty exclude and include lists, only the unreserved characters A–Z, a–z, 0–9, '-', '.',
// '_' and '~' stay unencoded. That is the encoding the signature base string uses: "fake consumer
// secret" becomes "fake%20consumer%20secret".
QByteArray Encoded(const QByteArray& bytes) {
    return bytes.toPercentEncoding({}, {}, '%');
}

// Returns the first value given to the name. A missing name gives an empty array, the same as an
// empty value.
QByteArray ValueOf(const Parameters& parameters, const QByteArray& name) {
    for (const auto& [key, value] : parameters)
        if (key == name) return value;
    return {};
}

bool Has(const Parameters& parameters, const QByteArray& name) {
    return std::any_of(parameters.begin(), parameters.end(),
                       [&name](const auto& p) { return p.first == name; });
}

// The message is placed into the JSON unescaped; only fixed strings are passed in.
FakeResponse Unauthorised(int code, const char* message) {
    return {.status = 401,
            .headers = {{"Content-Type", "application/json"}},
            .body = "{\"errors\":[{\"code\":" + QByteArray::number(code) + ",\"message\":\"" +
                    message + "\"}]}"};
}

}  // namespace

FakeTwitter::FakeTwitter() {
    // These entries are written before Check installs Verify, so Verify never reads the map while
    // it is being filled here.
    m_tokenSecrets.insert(QLatin1String(RequestToken), QLatin1String(RequestTokenSecret));
    m_tokenSecrets.insert(QLatin1String(AccessToken), QLatin1String(AccessTokenSecret));
    // The secrets contain spaces, so they are percent-encoded in the form-style answer.
    m_web.Answer(QStringLiteral("/oauth/request_token"),
                 {.body = QByteArray("oauth_token=") + RequestToken + "&oauth_token_secret=" +
                          QByteArray(RequestTokenSecret).toPercentEncoding() +
                          "&oauth_callback_confirmed=true"});
    m_web.Answer(QStringLiteral("/oauth/access_token"),
                 {.body = QByteArray("oauth_token=") + AccessToken + "&oauth_token_secret=" +
                          QByteArray(AccessTokenSecret).toPercentEncoding() + "&user_id=" + UserId +
                          "&screen_name=" + ScreenName});
    m_web.Check([this](const FakeRequest& request) { return Verify(request); });
    m_web.Respond(QStringLiteral("/oauth/authorize"),
                  [this](const FakeRequest& request) { return AuthorizationPage(request); });
}

FakeResponse FakeTwitter::AuthorizationPage(const FakeRequest& request) const {
    const QUrlQuery query(QUrl(QString::fromUtf8(request.target)));
    QUrl callback(query.queryItemValue(QStringLiteral("oauth_callback"), QUrl::FullyDecoded));
    callback.setQuery(QStringLiteral("oauth_token=") +
                      query.queryItemValue(QStringLiteral("oauth_token"), QUrl::FullyEncoded) +
                      QStringLiteral("&oauth_verifier=") + QLatin1String(Verifier));
    return {.headers = {{"Content-Type", "text/html; charset=utf-8"}},
            .body = "<!DOCTYPE html><html><body><a id=\"allow\" href=\"" + callback.toEncoded() +
                    "\">Authorize app</a></body></html>"};
}

void FakeTwitter::AddToken(const QString& token, const QString& secret) {
    const std::lock_guard lock(m_mutex);
    m_tokenSecrets.insert(token, secret);
}

void FakeTwitter::SetTrendPlaces(const QList<FakeTrendPlace>& places) {
    QJsonArray answer;
    for (const FakeTrendPlace& place : places)
        answer.append(QJsonObject{
            {"name", place.name},
            {"woeid", place.woeid},
            {"parentid", place.parentid},
            {"country", place.name},
            {"placeType", QJsonObject{{"code", place.placeTypeCode}, {"name", "Place"}}}});
    // This path starts with "/1/", so Verify lets it through unsigned.
    m_web.Answer(QStringLiteral("/1/trends/available.json"),
                 {.headers = {{"Content-Type", "application/json"}},
                  .body = QJsonDocument(answer).toJson(QJsonDocument::Compact)});
}

int FakeTwitter::Rejected() const {
    const std::lock_guard lock(m_mutex);
    return m_rejected;
}

std::optional<FakeResponse> FakeTwitter::Verify(const FakeRequest& request) {
    const qsizetype question = request.target.indexOf('?');
    // The path excludes the query; it is used for the routing checks and the base URL.
    const QByteArray path = question < 0 ? request.target : request.target.left(question);
    // Pictures (avatars, banners) are served unsigned, as the service's picture hosts do; the
    // authorization page is a page for the browser.
    if (!path.startsWith("/1.1/") && !path.startsWith("/oauth/")) return std::nullopt;
    if (path == "/oauth/authorize") return std::nullopt;
    // OAuth parameters are read only from the query and a form-urlencoded body; no header is read
    // for them.
    Parameters parameters = Decoded(question < 0 ? QByteArray() : request.target.mid(question + 1));
    if (request.Header("Content-Type").startsWith("application/x-www-form-urlencoded"))
        parameters += Decoded(request.body);

    // The lock is held to the end, covering the token lookups and every increment of m_rejected.
    const std::lock_guard lock(m_mutex);
    const auto reject = [this](int code, const char* message) {
        ++m_rejected;
        return Unauthorised(code, message);
    };
    const QByteArray token = ValueOf(parameters, "oauth_token");
    // The checks run in a fixed order. A wrong consumer key, a wrong method, or a missing nonce or
    // timestamp gives code 32. An unknown token gives 89. A bad signature gives 32. A missing
    // callback or verifier on the token paths also gives 32.
    if (ValueOf(parameters, "oauth_consumer_key") != ConsumerKey ||
        ValueOf(parameters, "oauth_signature_method") != "HMAC-SHA1" ||
        !Has(parameters, "oauth_nonce") || !Has(parameters, "oauth_timestamp"))
        return reject(32, "Could not authenticate you.");
    // An empty token is allowed, as in the request-token step.
    if (!token.isEmpty() && !m_tokenSecrets.contains(QString::fromUtf8(token)))
        return reject(89, "Invalid or expired token.");

    const QByteArray signature = ValueOf(parameters, "oauth_signature");
    Parameters signedOnes;
    for (const auto& p : parameters)
        if (p.first != "oauth_signature") signedOnes.append({Encoded(p.first), Encoded(p.second)});
    // Pairs are sorted by encoded name, then by encoded value. oauth_signature is left out of the
    // base string.
    std::sort(signedOnes.begin(), signedOnes.end());
    QByteArrayList pieces;
    for (const auto& [name, value] : signedOnes) pieces << name + '=' + value;
    // The base URL is this service's own scheme, host and port plus the path, without the query.
    const QByteArray baseString = request.method + '&' +
                                  Encoded(m_web.Address(QString::fromUtf8(path)).toUtf8()) + '&' +
                                  Encoded(pieces.join('&'));
    // With no token, the key ends in a bare '&', as in "fake%20consumer%20secret&".
    const QByteArray key =
        Encoded(ConsumerSecret) + '&' +
        Encoded(token.isEmpty() ? QByteArray() : m_tokenSecrets.value(token).toUtf8());
    const QByteArray expected =
        QMessageAuthenticationCode::hash(baseString, key, QCryptographicHash::Sha1).toBase64();
    if (signature != expected) return reject(32, "Could not authenticate you.");

    if (path == "/oauth/request_token" && !Has(parameters, "oauth_callback"))
        return reject(32, "Could not authenticate you.");
    // Only the request token with the fixed verifier can be exchanged, so tokens added through
    // AddToken cannot reach the access token this way.
    if (path == "/oauth/access_token" &&
        (token != RequestToken || ValueOf(parameters, "oauth_verifier") != Verifier))
        return reject(32, "Could not authenticate you.");
    // No objection here, so the scripted answer of the path is used.
    return std::nullopt;
}

/*
 * Carries out Twitter's OAuth sign-in exchange and signs GET addresses for the API.
 * TwitterRequestToken comes first. Its request token, with the verifier the user gets from the
 * authorization page, goes into TwitterAccessToken, whose account token SignTwitterAddress then
 * uses. All three build their parameters through SignedParameters and put them in a query or a
 * form body, and the two sign-in answers are form-encoded texts read by AnswerValue.
 */
#include "TwitterClient.h"

#include "HttpClient.h"
#include "HttpHelpers.h"
#include "Id64.h"
#include "ServiceAddress.h"
#include "ServiceCredentials.h"
#include "WebText.h"

#include <QUrl>

namespace {

// A value of a form-encoded answer such as "oauth_token=a&oauth_token_secret=b", decoded.
QString AnswerValue(const QString& answer, const QString& name) {
    // The answer gets a leading "?" so it is read as the query of an address. The first parameter
    // with the name wins, and a missing one gives an empty text.
    for (const OAuthParameter& p : QueryParameters(QLatin1Char('?') + answer))
        if (p.name == name) return p.value;
    return {};
}

// The address up to its query.
QString WithoutQuery(const QString& address) {
    // Without a "?", the address stays whole.
    const qsizetype question = address.indexOf(QLatin1Char('?'));
    return question < 0 ? address : address.left(question);
}

}  // namespace

OAuthCredentials TwitterConsumer() {
    return {ServiceCredentialValue(ServiceCredential::TwitterConsumerKey),
            ServiceCredentialValue(ServiceCredential::TwitterConsumerSecret)};
}

TwitterAuthorization TwitterRequestToken(const OAuthCredentials& consumer,
                                         const QString& callbackAddress, const OAuthStamp& stamp,
                                         const RequestBound& bound) {
    const QString address = TwitterAddress() + QStringLiteral("oauth/request_token");
    const OAuthParameters signedParameters =
        SignedParameters(QStringLiteral("GET"), address, consumer, {}, stamp,
                         {{QStringLiteral("oauth_callback"), callbackAddress}});
    HttpRequest request;
    request.address = address + QLatin1Char('?') + EncodedParameters(signedParameters);
    request.readTimeoutMs = GetHelperReadTimeoutMs;
    // Not following redirects keeps the signed request from going to another host.
    request.followRedirects = false;
    request.totalTimeoutMs = bound.totalTimeoutMs;
    request.stopFlag = bound.stopFlag;
    const HttpResponse response = HttpClient::Perform(request);
    // A failure returns the default struct, whose empty address is what callers test.
    if (response.status != 200 || response.body.isEmpty()) return {};
    const QString answer = QString::fromUtf8(response.body).trimmed();
    // Lower-cased, so "True" also passes; a missing value is empty and fails.
    if (AnswerValue(answer, QStringLiteral("oauth_callback_confirmed")).toLower() !=
        QLatin1String("true"))
        return {};
    const QString token = AnswerValue(answer, QStringLiteral("oauth_token")).trimmed();
    const QString secret = AnswerValue(answer, QStringLiteral("oauth_token_secret")).trimmed();
    if (token.isEmpty() || secret.isEmpty()) return {};
    // Token and callback are URL-encoded into the page address; the secret stays only in
    // requestToken.
    return {{token, secret},
            TwitterAddress() + QStringLiteral("oauth/authorize?oauth_token=") + UrlEncode(token) +
                QStringLiteral("&oauth_callback=") + UrlEncode(callbackAddress)};
}

TwitterAccess TwitterAccessToken(const QString& userAgent, const OAuthCredentials& consumer,
                                 const OAuthCredentials& requestToken, const QString& verifier,
                                 const OAuthStamp& stamp, const RequestBound& bound) {
    const QString address = TwitterAddress() + QStringLiteral("oauth/access_token");
    // The callback and the verifier close the body, after the other parameters; they are signed
    // with them, as every parameter of a form body must be.
    const OAuthParameters closing = {{QStringLiteral("oauth_callback"), QStringLiteral("oob")},
                                     {QStringLiteral("oauth_verifier"), verifier}};
    OAuthParameters body;
    // The signed set also holds the closing pair; dropping it here lets the pair appear exactly
    // once, at the end of the body. contains needs both name and value to match.
    for (const OAuthParameter& p :
         SignedParameters(QStringLiteral("POST"), address, consumer, requestToken, stamp, closing))
        if (!closing.contains(p)) body.append(p);
    HttpForm form;
    for (const OAuthParameter& p : body + closing) form.append({p.name, p.value});
    HttpRequest request = ServiceClientRequest(HttpMethod::Post, address, userAgent);
    request.content = form;
    request.totalTimeoutMs = bound.totalTimeoutMs;
    request.stopFlag = bound.stopFlag;
    const HttpResponse response = HttpClient::Perform(request);
    if (response.status != 200 || response.body.isEmpty()) return {};
    const QString answer = QString::fromUtf8(response.body).trimmed();
    TwitterAccess access;
    access.token = {AnswerValue(answer, QStringLiteral("oauth_token")),
                    AnswerValue(answer, QStringLiteral("oauth_token_secret"))};
    access.screen_name = AnswerValue(answer, QStringLiteral("screen_name"));
    access.user_id = Id64FromText(AnswerValue(answer, QStringLiteral("user_id")));
    // A 200 answer without both token parts fails; screen_name and user_id are still filled from
    // whatever the answer held.
    access.success = !access.token.key.isEmpty() && !access.token.secret.isEmpty();
    return access;
}

std::optional<QString> SignTwitterAddress(const QString& address, const OAuthCredentials& token,
                                          const OAuthCredentials& consumer,
                                          const OAuthStamp& stamp) {
    const QUrl url(address);
    // Only an absolute http or https address with a host is signed.
    if (!url.isValid() || url.host().isEmpty() ||
        (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return std::nullopt;
    // The signature covers the full address, its own query included, so its parameters join the
    // signed set. WithoutQuery drops the original query so those parameters appear only once,
    // among the encoded ones.
    return WithoutQuery(address) + QLatin1Char('?') +
           EncodedParameters(
               SignedParameters(QStringLiteral("GET"), address, consumer, token, stamp));
}

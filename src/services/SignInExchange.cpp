/*
 * Completes a sign-in with Facebook, Instagram or Twitter by calling the service clients and
 * checking their answers before any account can be stored. Each request takes its bound from one
 * SignInLimits deadline, read again for that request, so the requests of a step share one time
 * budget. Any failed token, answer or identity check gives none instead of a partial account.
 */
#include "SignInExchange.h"

#include "FacebookClient.h"
#include "Id64.h"
#include "InstagramClient.h"
#include "JsonValues.h"
#include "ServiceCredentials.h"

#include <QtGlobal>

namespace {

// What is left of the deadline for the next request; at least a millisecond, since 0 would
// mean no bound at all to the HTTP client.
RequestBound BoundOf(const SignInLimits& limits) {
    // The remaining time is read at each call: if the token exchange used 5 s of 18 s, the next
    // request gets about 13 s. An expired deadline still gives 1 ms.
    return {.totalTimeoutMs = int(std::max<qint64>(1, limits.deadline.remainingTime())),
            .stopFlag = limits.stop};
}

bool Stopped(const SignInLimits& limits) {
    // When stop is null, only the deadline counts.
    return (limits.stop && limits.stop->load()) || limits.deadline.hasExpired();
}

}  // namespace

std::optional<FacebookSignedIn> CompleteFacebookSignIn(const QString& code,
                                                       const QString& redirectAddress,
                                                       const QString& userAgent,
                                                       const SignInLimits& limits) {
    const FacebookToken token =
        ExchangeCodeForToken(ServiceCredentialValue(ServiceCredential::FacebookAppId),
                             ServiceCredentialValue(ServiceCredential::FacebookAppSecret),
                             redirectAddress, code, BoundOf(limits));
    // Checked after the exchange, so no user query goes out once stop is set or the deadline has
    // passed.
    if (!token.ok || token.accessToken.isEmpty() || Stopped(limits)) return std::nullopt;
    const FacebookAnswer answer = SignedInUserAnswer(token.accessToken, userAgent, BoundOf(limits));
    // A status other than 200, a body that did not decode or a missing tree ends the sign-in.
    if (answer.response.status != 200 || !answer.decoded.ok || !answer.tree) return std::nullopt;
    const nlohmann::json* data = JsonMember(answer.tree, "data");
    if (!data || !data->is_array() || data->empty()) return std::nullopt;
    // Only the first row is read; any further rows are ignored.
    const nlohmann::json& user = data->front();
    FacebookSignedIn signedIn{.uid = JsonText(JsonMember(user, "uid")),
                              .name = JsonText(JsonMember(user, "name")),
                              .profile_url = JsonText(JsonMember(user, "profile_url")),
                              .access_token = token.accessToken,
                              .expires = token.expiresSeconds};
    // The uid names the account's key: a number, as the account list reads it back.
    const qint64 uid = Id64FromText(signedIn.uid);
    // A uid that Id64FromText reads as 0 gives no account key, so the sign-in ends here.
    if (uid == 0) return std::nullopt;
    // Stored in QString::number's decimal form, so the key text comes from the number and not from
    // the service's text.
    signedIn.uid = QString::number(uid);
    return signedIn;
}

std::optional<InstagramSignedIn> CompleteInstagramSignIn(const QString& code,
                                                         const QString& redirectAddress,
                                                         const QString& userAgent,
                                                         const SignInLimits& limits) {
    const InstagramAnswer answer =
        ExchangeInstagramCode(ServiceCredentialValue(ServiceCredential::InstagramClientId),
                              ServiceCredentialValue(ServiceCredential::InstagramClientSecret),
                              redirectAddress, code, userAgent, BoundOf(limits));
    if (!answer.success || !answer.tree) return std::nullopt;
    const nlohmann::json* user = JsonMember(answer.tree, "user");
    // The username member only has to be present; its text is not checked here.
    if (!user || !user->is_object() || !JsonMember(*user, "username")) return std::nullopt;
    InstagramSignedIn signedIn{.id = JsonText(JsonMember(*user, "id")),
                               .full_name = JsonText(JsonMember(*user, "full_name")),
                               .username = JsonText(JsonMember(*user, "username")),
                               .profile_picture = JsonText(JsonMember(*user, "profile_picture")),
                               .access_token = JsonText(JsonMember(answer.tree, "access_token"))};
    // The id names the account's key, so it must not be empty or reach into another key.
    if (signedIn.id.isEmpty() || signedIn.id.contains(QLatin1Char('\\')) ||
        signedIn.access_token.isEmpty())
        return std::nullopt;
    return signedIn;
}

std::optional<TwitterAuthorization> StartTwitterSignIn(const QString& callbackAddress,
                                                       const SignInLimits& limits) {
    // Each request gets a fresh OAuth stamp, and its bound comes from the same limits.
    TwitterAuthorization authorization = TwitterRequestToken(TwitterConsumer(), callbackAddress,
                                                             OAuthStamp::Fresh(), BoundOf(limits));
    // Without an authorization address the user has no page to open, so there is nothing to go on
    // with.
    if (authorization.address.isEmpty()) return std::nullopt;
    return authorization;
}

std::optional<TwitterAccess> CompleteTwitterSignIn(const OAuthCredentials& requestToken,
                                                   const QString& verifier,
                                                   const QString& userAgent,
                                                   const SignInLimits& limits) {
    const TwitterAccess access = TwitterAccessToken(userAgent, TwitterConsumer(), requestToken,
                                                    verifier, OAuthStamp::Fresh(), BoundOf(limits));
    if (!access.success) return std::nullopt;
    // The user id names the stored account's key in WriteTwitterAccount; the warning names no
    // token.
    if (access.user_id == 0) {
        qWarning("Twitter sign-in: the service named no user id; no account is written");
        return std::nullopt;
    }
    return access;
}

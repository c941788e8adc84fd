/*
 * Builds what a sign-in opens: the service's OAuth dialog address, the product's redirect page and
 * the scope text. Hosts come from ServiceAddress, called with an environment name and a default on
 * each call. Twitter has no dialog or scope here, so its branches give empty texts.
 */
#include "SignInPages.h"

#include "ServiceAddress.h"
#include "WebText.h"

#include <QStringList>

namespace {

QString FacebookLoginAddress() {
    return ServiceAddress("TILEVISTA_FACEBOOK_LOGIN_ADDRESS",
                          QStringLiteral("https://www.facebook.com/"));
}

QString InstagramLoginAddress() {
    return ServiceAddress("TILEVISTA_INSTAGRAM_LOGIN_ADDRESS",
                          QStringLiteral("https://instagram.com/"));
}

QString LoginRedirectAddress() {
    return ServiceAddress("TILEVISTA_PRODUCT_LOGIN_REDIRECT",
                          QStringLiteral("https://www.tilevista.example/"));
}

// Each scope encoded on its own, the "+" between them kept as the query's blank.
QString EncodedScope(const QString& scope) {
    // "basic+comments+relationships+likes" splits into four parts, each passed to UrlEncode on its
    // own and joined by a literal "+", so the "+" itself never goes through UrlEncode.
    QStringList parts = scope.split(QLatin1Char('+'));
    for (QString& part : parts) part = UrlEncode(part);
    return parts.join(QLatin1Char('+'));
}

}  // namespace

std::optional<SignInService> SignInServiceOf(const QString& name) {
    // After toLower, "Facebook" and "TWITTER" both match.
    const QString lower = name.toLower();
    if (lower == QLatin1String("facebook")) return SignInService::Facebook;
    if (lower == QLatin1String("instagram")) return SignInService::Instagram;
    if (lower == QLatin1String("twitter")) return SignInService::Twitter;
    return std::nullopt;
}

QString LoginRedirectPage(SignInService service) {
    // Only Instagram has its own page; Facebook and Twitter share login-success.php below the
    // redirect host.
    return LoginRedirectAddress() + (service == SignInService::Instagram
                                         ? QStringLiteral("login-success-ig.php")
                                         : QStringLiteral("login-success.php"));
}

QString SignInScope(SignInService service) {
    switch (service) {
        case SignInService::Facebook:
            // The Facebook scopes are separated by commas, some followed by blanks, with no "+",
            // so EncodedScope encodes the whole text as one part.
            return QStringLiteral(
                       "friends_status,friends_about_me,friends_activities,friends_events,"
                       "read_stream,friends_activities,friends_events,friends_birthday,"
                       "friends_photo_video_tags,friends_photos,user_relationships,"
                       "friends_relationships") +
                   QStringLiteral(
                       ",user_relationship_details,friends_relationship_details, "
                       "user_online_presence, friends_online_presence, user_events, "
                       "friends_events") +
                   QStringLiteral(",user_photos, publish_stream, publish_actions");
        case SignInService::Instagram:
            // The "+" here marks the separators that EncodedScope keeps as they are.
            return QStringLiteral("basic+comments+relationships+likes");
        case SignInService::Twitter:
            // Twitter asks for no scope and falls through to the empty text.
            break;
    }
    return {};
}

QString SignInAddress(SignInService service, const QString& clientId,
                      const QString& redirectAddress, const QString& state, const QString& scope) {
    // Both dialogs share these two query values, each passed through UrlEncode as a query value.
    const QString common = QStringLiteral("?client_id=") + UrlEncode(clientId) +
                           QStringLiteral("&redirect_uri=") + UrlEncode(redirectAddress);
    switch (service) {
        case SignInService::Facebook:
            return FacebookLoginAddress() + QStringLiteral("dialog/oauth") + common +
                   QStringLiteral("&display=popup&state=") + UrlEncode(state) +
                   QStringLiteral("&scope=") + EncodedScope(scope);
        case SignInService::Instagram:
            // Instagram asks for response_type=code in place of the popup display.
            return InstagramLoginAddress() + QStringLiteral("oauth/authorize/") + common +
                   QStringLiteral("&response_type=code&state=") + UrlEncode(state) +
                   QStringLiteral("&scope=") + EncodedScope(scope);
        case SignInService::Twitter:
            // Twitter's page comes from its request token, so this gives an empty address.
            break;
    }
    return {};
}

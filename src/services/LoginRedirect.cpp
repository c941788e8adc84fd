/*
 * Recognises the sign-in answer by comparing a browser's target with the redirect page part by
 * part, makes the random state sent with a sign-in, and takes the authorization code or the
 * Twitter verifier out of the redirect's query. AuthorizationCode checks the redirect's state
 * against the text that NewLoginState made for that sign-in.
 */
#include "LoginRedirect.h"

#include <QRandomGenerator>
#include <QUrlQuery>

namespace {

int EffectivePort(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.port(scheme == QLatin1String("https")  ? 443
                    : scheme == QLatin1String("http") ? 80
                                                      : -1);
}

QString PathOf(const QUrl& url) {
    const QString path = url.path(QUrl::FullyDecoded);
    return path.isEmpty() ? QStringLiteral("/") : path;
}

std::optional<QString> QueryItem(const QUrl& url, const QString& name) {
    const QUrlQuery query(url);
    if (!query.hasQueryItem(name)) return std::nullopt;
    return query.queryItemValue(name, QUrl::FullyDecoded);
}

}  // namespace

bool IsLoginRedirect(const QUrl& target, const QUrl& redirectPage) {
    // A target without a host, such as a relative address, never matches.
    if (!target.isValid() || !redirectPage.isValid() || target.host().isEmpty()) return false;
    return target.scheme().compare(redirectPage.scheme(), Qt::CaseInsensitive) == 0 &&
           target.host().compare(redirectPage.host(), Qt::CaseInsensitive) == 0 &&
           EffectivePort(target) == EffectivePort(redirectPage) &&
           PathOf(target).compare(PathOf(redirectPage), Qt::CaseInsensitive) == 0;
}

QString NewLoginState() {
    static const QString Letters =
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QString state;
    state.reserve(32);
    for (int i = 0; i < 32; ++i)
        state += Letters.at(int(QRandomGenerator::system()->bounded(quint32(Letters.size()))));
    return state;
}

std::optional<QString> AuthorizationCode(const QUrl& redirect, const QString& sentState) {
    // An empty sent state would accept any state, since every text begins with it. An "error" item
    // counts even when it is empty.
    if (sentState.isEmpty() || QueryItem(redirect, QStringLiteral("error"))) return std::nullopt;
    const auto code = QueryItem(redirect, QStringLiteral("code"));
    const auto state = QueryItem(redirect, QStringLiteral("state"));
    if (!code || code->isEmpty() || !state || !state->startsWith(sentState)) return std::nullopt;
    return code;
}

std::optional<QString> TwitterVerifier(const QUrl& redirect, const QString& requestToken) {
    const auto verifier = QueryItem(redirect, QStringLiteral("oauth_verifier"));
    if (!verifier || verifier->isEmpty()) return std::nullopt;
    const auto token = QueryItem(redirect, QStringLiteral("oauth_token"));
    // A missing oauth_token is accepted; only a different one is refused.
    if (token && *token != requestToken) return std::nullopt;
    return verifier;
}

#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// How a sign-in recognises the service's answer: the browser about to open the product's
// login-redirect page, with the authorization code and the state (or Twitter's verifier) in its
// query. The browser never opens that page, so the code never reaches the product's host.

// True when scheme, host, port and path of the target equal those of the redirect page, letter
// case aside, whatever the query: an address that only begins with the page's text (a longer
// path, another host, the page named inside a query) is not it.
bool IsLoginRedirect(const QUrl& target, const QUrl& redirectPage);

// A new state: 32 letters from the system's secure random source.
QString NewLoginState();

// The authorization code of a redirect that carries a non-empty code and a state beginning with
// the state sent (extra characters after it are accepted); none for a missing code or state, a
// different state, or an "error" answer.
std::optional<QString> AuthorizationCode(const QUrl& redirect, const QString& sentState);

// Twitter's verifier from its redirect; none when it is missing or empty, or when the redirect
// names another request token than the one the sign-in holds.
std::optional<QString> TwitterVerifier(const QUrl& redirect, const QString& requestToken);

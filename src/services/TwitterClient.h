#pragma once

#include "HttpRequest.h"
#include "OAuthSignature.h"

#include <QString>

#include <optional>

// The Twitter requests of sign-in and the signing of API requests. Every request carries its
// OAuth parameters, sorted, in the query of a GET or the form body of a POST; no Authorization
// header is sent. Addresses are built on TwitterAddress(). Nothing keeps state between calls;
// failures give empty results and never name a token or secret.

// The application's consumer key and secret, deciphered for this use.
OAuthCredentials TwitterConsumer();

// The first step of sign-in: the request token and the address of the authorization page, which
// carries the request token and the callback address (never the token's secret). The request
// names the callback as its signed oauth_callback. An empty address when the service refused, the
// answer lacked oauth_callback_confirmed=true, or the token or its secret was empty.
struct TwitterAuthorization {
    OAuthCredentials requestToken;
    QString address;
};
TwitterAuthorization TwitterRequestToken(const OAuthCredentials& consumer,
                                         const QString& callbackAddress,
                                         const OAuthStamp& stamp = OAuthStamp::Fresh(),
                                         const RequestBound& bound = {});

// The last step of sign-in: the verifier from the authorization page exchanged for the account's
// token. success only when a 200 answer gave both the token and its secret.
struct TwitterAccess {
    bool success = false;
    qint64 user_id = 0;
    QString screen_name;
    OAuthCredentials token;
};
TwitterAccess TwitterAccessToken(const QString& userAgent, const OAuthCredentials& consumer,
                                 const OAuthCredentials& requestToken, const QString& verifier,
                                 const OAuthStamp& stamp = OAuthStamp::Fresh(),
                                 const RequestBound& bound = {});

// The address (with its own query) signed for a GET with the consumer and the account's token:
// scheme, host and path of the address, "?" and every parameter, the address's own included,
// sorted. None for an address that is no http or https address.
std::optional<QString> SignTwitterAddress(const QString& address, const OAuthCredentials& token,
                                          const OAuthCredentials& consumer,
                                          const OAuthStamp& stamp = OAuthStamp::Fresh());

#pragma once

#include "OAuthSignature.h"
#include "TwitterClient.h"

#include <QDeadlineTimer>
#include <QString>

#include <atomic>
#include <optional>

// The exchanges that end a sign-in: what the service's redirect carried, turned into the
// account's token and identity. Each blocks (a worker thread of the sign-in window), reads the
// application's keys at the call, and ends by the deadline or as soon as stop is set; a failure
// of any step gives none. Nothing here names a token, code, verifier or secret in a log.

// The most one sign-in step may wait for the service, all of its requests together, so that the
// window tells the outcome within 20 s of the redirect.
constexpr int SignInStepBoundMs = 18000;

struct SignInLimits {
    QDeadlineTimer deadline{SignInStepBoundMs};
    const std::atomic<bool>* stop = nullptr;
};

struct FacebookSignedIn {
    QString uid;  // decimal
    QString name;
    QString profile_url;
    QString access_token;
    qint64 expires = 0;  // the token's lifetime in seconds
};
// The code exchanged for a token, then the single query of the signed-in user, whose "data"
// must be an array with a non-empty uid in its first row.
std::optional<FacebookSignedIn> CompleteFacebookSignIn(const QString& code,
                                                       const QString& redirectAddress,
                                                       const QString& userAgent,
                                                       const SignInLimits& limits);

struct InstagramSignedIn {
    QString id;
    QString full_name;
    QString username;
    QString profile_picture;
    QString access_token;
};
// The code exchanged for a token; the answer must hold a non-empty "access_token" and a "user"
// with a non-empty id and a username.
std::optional<InstagramSignedIn> CompleteInstagramSignIn(const QString& code,
                                                         const QString& redirectAddress,
                                                         const QString& userAgent,
                                                         const SignInLimits& limits);

// The request token and the authorization page (TwitterRequestToken); none when the service
// gave none.
std::optional<TwitterAuthorization> StartTwitterSignIn(const QString& callbackAddress,
                                                       const SignInLimits& limits);
// The verifier exchanged for the account's token; none unless the exchange succeeded with a
// user id other than 0, the key the account is stored under.
std::optional<TwitterAccess> CompleteTwitterSignIn(const OAuthCredentials& requestToken,
                                                   const QString& verifier,
                                                   const QString& userAgent,
                                                   const SignInLimits& limits);

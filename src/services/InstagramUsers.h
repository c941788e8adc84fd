#pragma once

#include "InstagramRecords.h"
#include "ServiceAnswers.h"

#include <QString>

#include <atomic>
#include <optional>

// The user look-ups of the Instagram client. Each blocks (worker threads only), is bounded by the
// service client's time-outs and never throws; a stop flag ends the transfer at once.

// What a look-up came to: the user when the service answered with one, else the status that says
// why not (Ok with no user: the service knows no such user).
struct InstagramUserAnswer {
    InstagramStatus status = InstagramStatus::OtherError;
    std::optional<TInstagramUser> user;
};

// "users/search" for 20 users matching the name; the one whose user name is the given one,
// ignoring case. The name is percent-encoded, so that a name taken from a caption cannot add
// parameters of its own.
InstagramUserAnswer SearchInstagramUser(const QString& token, const QString& userName,
                                        const QString& userAgent,
                                        const std::atomic<bool>* stop = nullptr);

// "users/<id>": the user with the counts of photos, followers and followed users.
InstagramUserAnswer FetchInstagramUser(const QString& token, const QString& userId,
                                       const QString& userAgent,
                                       const std::atomic<bool>* stop = nullptr);

#pragma once

#include "InstagramUsers.h"
#include "InstagramWorkers.h"

#include <QList>

#include <chrono>
#include <functional>

// Fetches an Instagram user's profile (FetchInstagramUser) for the details window. A failure that
// asking again may mend (a transport failure, a server error, an answer without a user) is
// retried after each of the pauses in turn, so at most 1 + pauses.size() requests go out; a
// refused token, a refused application or a bad parameter ends it at once. Reports once, with the
// user or the last status.
class TIGUserInfoThread final : public InstagramRequestThread {
public:
    using Reported = std::function<void(const InstagramUserAnswer&)>;
    static QList<std::chrono::milliseconds> DefaultPauses();

    TIGUserInfoThread(QObject* context, const QString& userAgent, const QString& token,
                      const QString& userId, Reported reported,
                      QList<std::chrono::milliseconds> pauses = DefaultPauses());

private:
    void run() override;
    // False when a stop request came first.
    bool Pause(std::chrono::milliseconds pause);

    const QString m_token;
    const QString m_userId;
    const Reported m_reported;
    const QList<std::chrono::milliseconds> m_pauses;
};

// Whether asking again may give another answer.
bool InstagramFailureIsPassing(InstagramStatus status);

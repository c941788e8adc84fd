#pragma once

#include "InstagramUsers.h"
#include "InstagramWorkers.h"

#include <functional>

// Looks a user up by name (SearchInstagramUser) for a details window opened on a name alone, and
// reports what it found once.
class TIGUserSearchThread final : public InstagramRequestThread {
public:
    using Reported = std::function<void(const InstagramUserAnswer&)>;

    TIGUserSearchThread(QObject* context, const QString& userAgent, const QString& token,
                        const QString& userName, Reported reported);

private:
    void run() override;

    const QString m_token;
    const QString m_userName;
    const Reported m_reported;
};

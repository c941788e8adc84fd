/*
 * Sends the user query on the worker thread and repeats it after each pause in turn while the
 * status allows another try. One report is then posted with the last answer. A stop during a pause
 * ends the run with no report.
 */
#include "TIGUserInfoThread.h"

#include <QElapsedTimer>

QList<std::chrono::milliseconds> TIGUserInfoThread::DefaultPauses() {
    using namespace std::chrono_literals;
    // These allow up to four requests, with 7 s of waiting in all.
    return {1000ms, 2000ms, 4000ms};
}

bool InstagramFailureIsPassing(InstagramStatus status) {
    switch (status) {
        case InstagramStatus::TokenRejected:
        case InstagramStatus::NotAllowed:
        case InstagramStatus::BadParameter:
            return false;
        // Ok without a user counts as passing, so that answer is asked for again.
        case InstagramStatus::Ok:
        case InstagramStatus::OtherError:
        case InstagramStatus::RateLimited:
        case InstagramStatus::ServiceUnavailable:
            return true;
    }
    return false;
}

TIGUserInfoThread::TIGUserInfoThread(QObject* context, const QString& userAgent,
                                     const QString& token, const QString& userId, Reported reported,
                                     QList<std::chrono::milliseconds> pauses)
    : InstagramRequestThread(context, userAgent),
      m_token(token),
      m_userId(userId),
      m_reported(std::move(reported)),
      m_pauses(std::move(pauses)) {}

bool TIGUserInfoThread::Pause(std::chrono::milliseconds pause) {
    constexpr int StepMs = 20;
    QElapsedTimer waited;
    waited.start();
    // Polls every 20 ms, so a stop cuts the wait short within about that long.
    while (waited.elapsed() < pause.count()) {
        if (Stopping()) return false;
        msleep(StepMs);
    }
    // A stop that comes just as the wait ends still cancels the next request.
    return !Stopping();
}

void TIGUserInfoThread::run() {
    InstagramUserAnswer answer = FetchInstagramUser(m_token, m_userId, UserAgent(), StopFlag());
    for (qsizetype retry = 0; retry < m_pauses.size(); ++retry) {
        // Stops at the first answer with a user or at a status that asking again will not change.
        if (answer.user || !InstagramFailureIsPassing(answer.status)) break;
        if (!Pause(m_pauses[retry])) return;
        answer = FetchInstagramUser(m_token, m_userId, UserAgent(), StopFlag());
    }
    // The callback and the answer are captured by value, so the posted call does not read this
    // object's members.
    if (m_reported) Post([reported = m_reported, answer] { reported(answer); });
}

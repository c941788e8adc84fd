/*
 * Runs one name search for a user on the worker thread and hands the answer to the callback
 * through Post.
 */
#include "TIGUserSearchThread.h"

TIGUserSearchThread::TIGUserSearchThread(QObject* context, const QString& userAgent,
                                         const QString& token, const QString& userName,
                                         Reported reported)
    : InstagramRequestThread(context, userAgent),
      m_token(token),
      m_userName(userName),
      m_reported(std::move(reported)) {}

void TIGUserSearchThread::run() {
    const InstagramUserAnswer answer =
        SearchInstagramUser(m_token, m_userName, UserAgent(), StopFlag());
    // The posted lambda holds its own copies of the callback and the answer, so it needs no member
    // of this thread object once queued.
    if (m_reported) Post([reported = m_reported, answer] { reported(answer); });
}

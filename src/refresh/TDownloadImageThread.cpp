/*
 * Runs one pool thread's loop. Assign stores a job and raises the wake-up under the mutex. The
 * thread takes it in WaitForJob, downloads it with DownloadPicture, counts the outcome, then
 * clears the busy marker and emits jobEnded. RequestStop raises the same wake-up with the stop
 * flag set, so WaitForJob returns false and the loop ends; the destructor calls it and then joins.
 */
#include "TDownloadImageThread.h"

#include "PictureDownload.h"

TDownloadImageThread::TDownloadImageThread(const QString& userAgent, QObject* parent)
    : QThread(parent), m_userAgent(userAgent) {
    // The thread starts here and sleeps in WaitForJob until the first Assign or RequestStop.
    start();
}

TDownloadImageThread::~TDownloadImageThread() {
    RequestStop();
    wait();
}

void TDownloadImageThread::Assign(const TDownloadImage& item) {
    // Busy is set before the hand-over, so IsIdle reads false from here until the thread has ended
    // this job.
    m_busy.store(true);
    {
        const std::lock_guard lock(m_mutex);
        m_job = item;
        m_woken = true;
    }
    m_wake.notify_one();
}

void TDownloadImageThread::RequestStop() {
    m_stop.store(true);
    {
        const std::lock_guard lock(m_mutex);
        m_woken = true;
    }
    m_wake.notify_one();
}

bool TDownloadImageThread::WaitForJob(TDownloadImage& item) {
    std::unique_lock lock(m_mutex);
    // The predicate keeps a notify sent before the thread began waiting, and it absorbs spurious
    // wake-ups.
    m_wake.wait(lock, [this] { return m_woken; });
    m_woken = false;
    // Stop wins over a pending job: a job assigned but not yet taken when RequestStop comes is
    // dropped.
    if (m_stop.load()) return false;
    item = m_job;
    return true;
}

void TDownloadImageThread::run() {
    TDownloadImage item;
    while (WaitForJob(item)) {
        switch (DownloadPicture(item, m_userAgent, m_stop)) {
            case PictureDownloadResult::Stored:
                ++m_downloaded;
                break;
            case PictureDownloadResult::TooLarge:
                ++m_tooLarge;
                break;
            case PictureDownloadResult::Failed:
                break;
        }
        // Cleared before jobEnded, so a handler that checks IsIdle already sees the thread free.
        m_busy.store(false);
        if (!m_stop.load()) emit jobEnded();
    }
    // A job assigned just before the stop was never started.
    m_busy.store(false);
}

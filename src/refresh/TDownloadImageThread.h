#pragma once

#include "TDownloadImage.h"

#include <QString>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>

// One download thread of the pool: sleeps until the main thread hands it a queue item, downloads
// that picture (DownloadPicture) and tells the main thread with jobEnded that it is idle again.
class TDownloadImageThread : public QThread {
    Q_OBJECT
public:
    // Starts the thread; userAgent goes with every request.
    explicit TDownloadImageThread(const QString& userAgent, QObject* parent = nullptr);
    // Stops and joins the thread.
    ~TDownloadImageThread() override;

    // The busy marker: set by Assign, cleared by the thread when the job has ended. It is the
    // only state both threads touch outside the hand-over of a job.
    bool IsIdle() const { return !m_busy.load(); }
    // How many of its jobs left the picture in their folder.
    int DownloadedCount() const { return m_downloaded.load(); }
    // How many of its jobs got an answer beyond the picture size limit.
    int TooLargeCount() const { return m_tooLarge.load(); }
    // Main thread, and only while idle: gives the thread its next job and wakes it.
    void Assign(const TDownloadImage& item);
    // Asks the thread to leave, aborting a transfer in progress, and wakes it. The thread ends
    // within about a second (the HTTP client notices the stop at its next progress step); then
    // wait() returns.
    void RequestStop();

signals:
    // From the download thread after each job, unless it is stopping.
    void jobEnded();

protected:
    void run() override;

private:
    // Sleeps until woken: the next job, or nothing when asked to stop.
    bool WaitForJob(TDownloadImage& item);

    const QString m_userAgent;
    std::atomic<bool> m_busy{false};
    std::atomic<int> m_downloaded{0};
    std::atomic<int> m_tooLarge{0};
    std::atomic<bool> m_stop{false};
    // An auto-reset event: a wake-up is kept until the thread takes it, and taking it resets it.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_woken = false;
    TDownloadImage m_job;
};

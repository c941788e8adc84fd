/*
 * Queues picture addresses in one list per Kind and hands them to at most m_workerCount threads.
 * Queue refuses empty, duplicate and already cached addresses and starts the timer. Dispatch runs
 * on each tick and after each Finished, draining the lists in Kind order into new QThreads that
 * call DownloadPicture. Each thread posts Finished back, queued, to this object's thread. The stop
 * flag is shared with every thread, so Stop and the destructor can abort transfers; a thread that
 * finds the flag set returns without posting.
 */
#include "InstagramDetailsDownloads.h"

#include "InstagramDetailsTexts.h"
#include "PictureDownload.h"

#include <QDeadlineTimer>
#include <QDir>

namespace {

constexpr int CheckIntervalMs = 500;
constexpr int StopBoundMs = 3000;

}  // namespace

InstagramDetailsDownloads::InstagramDetailsDownloads(const QString& imagesFolder,
                                                     const QString& userAgent, int workerCount,
                                                     QObject* parent)
    : QObject(parent),
      m_folder(imagesFolder),
      m_userAgent(userAgent),
      m_workerCount(std::max(1, workerCount)) {
    m_timerCheckiGDownloadImageThreads.setInterval(CheckIntervalMs);
    connect(&m_timerCheckiGDownloadImageThreads, &QTimer::timeout, this,
            &InstagramDetailsDownloads::Dispatch);
}

InstagramDetailsDownloads::~InstagramDetailsDownloads() {
    Stop();
}

bool InstagramDetailsDownloads::Queue(const QString& address, Kind kind) {
    // After Stop nothing more is queued; an address already running or waiting is refused.
    if (address.isEmpty() || m_stop->load() || m_running.contains(address)) return false;
    for (const QList<QString>& waiting : m_waiting)
        if (waiting.contains(address)) return false;
    // The disk lookup comes last, after the cheaper in-memory checks.
    if (!CachedInstagramPicture(address, m_folder).isEmpty()) return false;
    m_waiting[std::size_t(kind)].append(address);
    // Started only when idle, so a tick already pending is not pushed back.
    if (!m_timerCheckiGDownloadImageThreads.isActive()) m_timerCheckiGDownloadImageThreads.start();
    return true;
}

int InstagramDetailsDownloads::Waiting() const {
    int count = 0;
    for (const QList<QString>& waiting : m_waiting) count += int(waiting.size());
    return count;
}

void InstagramDetailsDownloads::Dispatch() {
    if (m_stop->load()) return;
    for (QList<QString>& waiting : m_waiting) {
        // Lists are drained in Kind order, so an earlier kind fills free workers first; e.g. with
        // 2 workers, 1 running and 3 LargerPhoto addresses waiting, one LargerPhoto starts and the
        // other two wait.
        while (!waiting.isEmpty() && m_workers.size() < m_workerCount) {
            const QString address = waiting.takeFirst();
            m_running.append(address);
            // An absolute folder path ending in "/" and no file name.
            const TDownloadImage item{.folder = QDir(m_folder).absolutePath() + QLatin1Char('/'),
                                      .address = address,
                                      .fileName = {}};
            QThread* worker =
                QThread::create([this, item, userAgent = m_userAgent, stop = m_stop]() {
                    const bool stored =
                        DownloadPicture(item, userAgent, *stop) == PictureDownloadResult::Stored;
                    if (stop->load()) return;
                    QThread* self = QThread::currentThread();
                    // Queued, so Finished runs on this object's thread and never on the worker.
                    QMetaObject::invokeMethod(
                        this,
                        [this, self, address = item.address, stored] {
                            Finished(self, address, stored);
                        },
                        Qt::QueuedConnection);
                });
            m_workers.append(worker);
            worker->start(QThread::LowPriority);
        }
    }
    // The timer stops when nothing waits; Queue starts it again.
    if (Waiting() == 0) m_timerCheckiGDownloadImageThreads.stop();
}

void InstagramDetailsDownloads::Finished(QThread* worker, const QString& address, bool stored) {
    m_running.removeOne(address);
    if (m_workers.removeOne(worker)) {
        // Posting Finished is the thread's last step, so this wait ends quickly before the object
        // is deleted.
        worker->wait();
        delete worker;
    }
    if (stored) emit downloaded(address);
    // The freed slot is refilled at once instead of on the next tick.
    Dispatch();
}

void InstagramDetailsDownloads::Stop() {
    // Set first, so running transfers abort and Queue and Dispatch refuse work from here on.
    m_stop->store(true);
    m_timerCheckiGDownloadImageThreads.stop();
    for (QList<QString>& waiting : m_waiting) waiting.clear();
    // One deadline for all threads, so Stop waits about 3 s in total, not 3 s per thread.
    const QDeadlineTimer deadline(StopBoundMs);
    for (QThread* worker : std::as_const(m_workers)) {
        // A transfer aborts at its next progress step; one that does not within the bound is
        // left to end on its own and free itself.
        if (worker->wait(deadline))
            delete worker;
        else
            connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    }
    m_workers.clear();
    m_running.clear();
}

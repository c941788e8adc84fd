/*
 * Queues picture downloads and hands them out, on the main thread, to a fixed set of download
 * threads. Append counts and queues an item and arms a single-shot 10 ms timer. Dispatch runs on
 * that timer and on each thread's jobEnded signal, giving queued items to idle threads from the
 * end of the queue chosen for that run. Stop sets a flag that turns later queue calls into no-ops,
 * empties the queue and joins the threads; the destructor calls it.
 */
#include "DownloadPool.h"

#include "PictureCache.h"
#include "TDownloadImageThread.h"

#include <QRandomGenerator>

#include <algorithm>

namespace {

constexpr int DispatchRetryMs = 10;

bool FairCoin() {
    // bounded(2) gives 0 or 1, so the result is true half the time.
    return QRandomGenerator::global()->bounded(2) == 1;
}

}  // namespace

DownloadPool::DownloadPool(int threadCount, const QString& userAgent, QObject* parent)
    : QObject(parent), m_takeNewest(FairCoin) {
    m_checkDownloadImages.setSingleShot(true);
    m_checkDownloadImages.setInterval(DispatchRetryMs);
    connect(&m_checkDownloadImages, &QTimer::timeout, this, &DownloadPool::Dispatch);
    // A count of zero or less still starts one thread.
    for (int i = 0; i < std::max(1, threadCount); ++i) {
        auto thread = std::make_unique<TDownloadImageThread>(userAgent);
        // Queued: the signal comes from the download thread, the dispatch runs here.
        connect(thread.get(), &TDownloadImageThread::jobEnded, this, &DownloadPool::Dispatch,
                Qt::QueuedConnection);
        m_threads.push_back(std::move(thread));
    }
}

DownloadPool::~DownloadPool() {
    Stop();
}

bool DownloadPool::QueueImageDownload(const QString& address, const QString& folder,
                                      bool skipIfCached) {
    // After Stop, nothing is queued and nothing is counted.
    if (m_stopped) return false;
    const QString name = MD5Name(address);
    if (skipIfCached && !FindCachedPicture(name, folder).isEmpty()) return false;
    // The item is filled in the order folder, address, name.
    Append({folder, address, name});
    return true;
}

void DownloadPool::QueueImageDownloadAs(const QString& address, const QString& folder,
                                        const QString& fileName) {
    if (!m_stopped) Append({folder, address, fileName});
}

bool DownloadPool::Idle() const {
    return m_queue.empty() &&
           std::ranges::all_of(m_threads, [](const auto& thread) { return thread->IsIdle(); });
}

void DownloadPool::Stop() {
    m_stopped = true;
    m_checkDownloadImages.stop();
    // With the timer stopped and the queue empty, a queued jobEnded dispatch that arrives later
    // finds nothing to hand out.
    m_queue.clear();
    // Ask all first, so that the threads wind down side by side rather than one after another.
    for (const auto& thread : m_threads) thread->RequestStop();
    for (const auto& thread : m_threads) thread->wait();
}

int DownloadPool::DownloadedCount() const {
    int count = 0;
    for (const auto& thread : m_threads) count += thread->DownloadedCount();
    return count;
}

int DownloadPool::TooLargeCount() const {
    int count = 0;
    for (const auto& thread : m_threads) count += thread->TooLargeCount();
    return count;
}

void DownloadPool::Append(const TDownloadImage& item) {
    ++m_queuedCount;
    m_queue.push_back(item);
    EnableTimer();
}

void DownloadPool::Dispatch() {
    if (!m_queue.empty() && FirstIdleThread()) {
        // The end is chosen once per run, so the whole run takes from one side: with A, B, C
        // queued, two idle threads and newest chosen, C and B go out and A waits.
        const bool takeNewest = m_takeNewest();
        while (!m_queue.empty()) {
            TDownloadImageThread* idle = FirstIdleThread();
            if (!idle) break;
            if (takeNewest) {
                idle->Assign(m_queue.back());
                m_queue.pop_back();
            } else {
                idle->Assign(m_queue.front());
                m_queue.pop_front();
            }
        }
    }
    // Items still left, because every thread is busy, re-arm the timer.
    if (!m_queue.empty()) EnableTimer();
}

TDownloadImageThread* DownloadPool::FirstIdleThread() const {
    // The scan goes in creation order, so earlier threads are preferred when several are idle.
    const auto idle = std::ranges::find_if(m_threads, [](const auto& t) { return t->IsIdle(); });
    return idle == m_threads.end() ? nullptr : idle->get();
}

// Like enabling a timer that may be running already: a running timer keeps its due time, so a
// steady stream of new items cannot keep pushing the dispatch back.
void DownloadPool::EnableTimer() {
    if (!m_checkDownloadImages.isActive()) m_checkDownloadImages.start();
}

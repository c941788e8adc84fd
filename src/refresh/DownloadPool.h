#pragma once

#include "TDownloadImage.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class TDownloadImageThread;

// The picture download queue and the fixed pool of download threads that works it off. Lives on
// the main thread: fetchers queue pictures through their main-thread hand-over, and every
// finished download comes back here to hand out the next item.
class DownloadPool : public QObject {
    Q_OBJECT
public:
    // Starts threadCount download threads (at least one); userAgent is the versioned title.
    DownloadPool(int threadCount, const QString& userAgent, QObject* parent = nullptr);
    // Stops as Stop() does.
    ~DownloadPool() override;

    // Queues the picture under the MD5 name of its address. With skipIfCached nothing is queued
    // (false) when the folder already holds a picture of that name. False after Stop().
    bool QueueImageDownload(const QString& address, const QString& folder, bool skipIfCached);
    // Queues the picture whatever the folder holds.
    void QueueImageDownloadAs(const QString& address, const QString& folder,
                              const QString& fileName);

    int QueueSize() const { return int(m_queue.size()); }
    // Since the start: pictures queued, and downloads that left their picture in the folder.
    int QueuedCount() const { return m_queuedCount; }
    int DownloadedCount() const;
    // Since the start: downloads whose answer went beyond the picture size limit.
    int TooLargeCount() const;
    // Nothing queued and no download running.
    bool Idle() const;

    // Each dispatch run takes its items from one end of the queue, newest (true) or oldest,
    // as this chooser says once per run. The default is a fair coin.
    void SetEndChooser(std::function<bool()> takeNewest) { m_takeNewest = std::move(takeNewest); }

    // Empties the queue, asks every thread to stop, wakes and joins them. Transfers abort at
    // once, so this returns within about a second even while downloads are in progress.
    void Stop();

private:
    void Append(const TDownloadImage& item);
    // Hands items to idle threads while there are both; runs on the timer and after every
    // finished download.
    void Dispatch();
    TDownloadImageThread* FirstIdleThread() const;
    void EnableTimer();

    TDownloadImages m_queue;
    std::vector<std::unique_ptr<TDownloadImageThread>> m_threads;
    // Retries the dispatch every 10 ms while items wait and every thread is busy.
    QTimer m_checkDownloadImages;
    std::function<bool()> m_takeNewest;
    bool m_stopped = false;
    int m_queuedCount = 0;
};

/*
 * Runs a fixed set of threads, each holding at most one job. The main thread hands jobs out with
 * Submit; a worker renders, may play the appearance steps, and posts each result back to the
 * pool's thread as the rendered signal. A shared stop flag, read by renders and workers, ends the
 * work: Stop sets it, then wakes and joins every worker.
 */
#include "RenderPool.h"

#include <QMetaObject>

#include <condition_variable>
#include <mutex>
#include <thread>

// One thread that sleeps until it is given a job; busy from Submit until its result is out.
class RenderPool::Worker {
public:
    Worker(RenderPool& pool) : m_pool(pool), m_thread([this] { Run(); }) {}
    ~Worker() { Join(); }

    bool Busy() const { return m_busy.load(); }
    void Give(RenderJob job) {
        // Busy is set before the job is stored, so a later Submit on the main thread passes this
        // worker over.
        m_busy.store(true);
        {
            const std::lock_guard lock(m_mutex);
            m_job = std::move(job);
            // The flag keeps a notify that comes before the wait from being lost, and it filters
            // out spurious wakeups.
            m_woken = true;
        }
        m_wake.notify_one();
    }
    void Wake() {
        {
            const std::lock_guard lock(m_mutex);
            m_woken = true;
        }
        m_wake.notify_one();
    }
    void Join() {
        if (m_thread.joinable()) m_thread.join();
    }

private:
    void Deliver(const RenderResult& result) {
        QMetaObject::invokeMethod(
            &m_pool, [pool = &m_pool, result] { emit pool->rendered(result); },
            Qt::QueuedConnection);
    }

    void Run() {
        for (;;) {
            RenderJob job;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_woken; });
                m_woken = false;
                // Checked after waking, so Stop's Wake makes the thread return instead of running
                // an empty job.
                if (m_pool.m_stop.load()) return;
                job = std::move(m_job);
            }
            RenderResult result{job.owner, {}};
            try {
                // A job without a render function gives an empty image.
                if (job.render) result.image = job.render(m_pool.m_stop);
                if (job.appearance && !result.image.isNull())
                    RunAppearance(result.image, *job.appearance, m_pool.m_stop,
                                  [this, &job](const QImage& step) {
                                      // Each step goes out at once with last false; the finished
                                      // picture follows as the last result.
                                      Deliver({job.owner, step, false});
                                  });
            } catch (...) {
                result.image = QImage();  // a failed picture is an empty one; the cycle goes on
            }
            // Cleared before delivery, so the handler of rendered can already submit the next job
            // to this worker.
            m_busy.store(false);
            // A job that ends after Stop is not delivered, although its earlier steps may have
            // been.
            if (m_pool.m_stop.load()) return;
            Deliver(result);
        }
    }

    RenderPool& m_pool;
    std::atomic<bool> m_busy{false};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_woken = false;
    RenderJob m_job;
    std::thread m_thread;  // last: starts once everything above exists
};

RenderPool::RenderPool(int workers, QObject* parent) : QObject(parent) {
    qRegisterMetaType<RenderResult>();
    // At least one worker, even for a count of zero or less.
    for (int i = 0; i < std::max(1, workers); ++i)
        m_workers.push_back(std::make_unique<Worker>(*this));
}

RenderPool::~RenderPool() {
    Stop();
}

bool RenderPool::HasFreeWorker() const {
    if (m_stop.load()) return false;
    for (const auto& worker : m_workers)
        if (!worker->Busy()) return true;
    return false;
}

bool RenderPool::Submit(RenderJob job) {
    if (m_stop.load()) return false;
    for (const auto& worker : m_workers)
        if (!worker->Busy()) {
            worker->Give(std::move(job));
            return true;
        }
    return false;
}

void RenderPool::Stop() {
    m_stop.store(true);
    for (const auto& worker : m_workers) worker->Wake();
    for (const auto& worker : m_workers) worker->Join();
}

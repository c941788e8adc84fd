/*
 * Keeps guarded pointers to the launched workers, so that deleted ones read as null and are
 * skipped when stopping and pruned on the next launch.
 */
#include "InstagramRequests.h"

#include <QDeadlineTimer>

void InstagramRequests::Launch(InstagramRequestThread* worker) {
    m_running.removeIf([](const QPointer<InstagramRequestThread>& running) { return !running; });
    m_running << worker;
    worker->Launch();
}

void InstagramRequests::StopAll(std::chrono::milliseconds bound) {
    for (const QPointer<InstagramRequestThread>& worker : m_running)
        if (worker) worker->Stop();
    const QDeadlineTimer deadline(bound);
    for (const QPointer<InstagramRequestThread>& worker : m_running)
        if (worker) worker->wait(deadline);
    m_running.clear();
}

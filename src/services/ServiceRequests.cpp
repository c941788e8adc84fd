/*
 * Keeps the launched workers through guarded pointers, which turn null once a worker has deleted
 * itself.
 */
#include "ServiceRequests.h"

#include <QDeadlineTimer>

void ServiceRequests::Launch(ServiceRequestThread* worker) {
    // Entries of workers that have deleted themselves are pruned at each launch.
    m_running.removeIf([](const QPointer<ServiceRequestThread>& running) { return !running; });
    m_running << worker;
    worker->Launch();
}

void ServiceRequests::StopAll(std::chrono::milliseconds bound) {
    for (const QPointer<ServiceRequestThread>& worker : m_running)
        if (worker) worker->Stop();
    // Every worker is told to stop before any wait, and all waits share one deadline, so the bound
    // limits the whole call.
    const QDeadlineTimer deadline(bound);
    for (const QPointer<ServiceRequestThread>& worker : m_running)
        if (worker) worker->wait(deadline);
    m_running.clear();
}

bool ServiceRequests::Running() const {
    for (const QPointer<ServiceRequestThread>& worker : m_running)
        if (worker && !worker->isFinished()) return true;
    return false;
}

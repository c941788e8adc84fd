#pragma once

#include "ServiceRequestThread.h"

#include <QList>
#include <QPointer>

#include <chrono>

// The service workers one owner has started and that still run, so that the owner can stop
// them when it goes down. Main thread only.
class ServiceRequests {
public:
    // Launches the worker and keeps it until it has ended.
    void Launch(ServiceRequestThread* worker);
    // Asks the running workers to stop and waits for them, all together at most bound.
    void StopAll(std::chrono::milliseconds bound);
    // Whether one of them still runs.
    bool Running() const;

private:
    QList<QPointer<ServiceRequestThread>> m_running;
};

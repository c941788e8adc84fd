#pragma once

#include "InstagramWorkers.h"

#include <QList>
#include <QPointer>

#include <chrono>

// The Instagram workers one owner has started and that still run, so that the owner can stop
// them when it goes down. Main thread only.
class InstagramRequests {
public:
    // Launches the worker and keeps it until it has ended.
    void Launch(InstagramRequestThread* worker);
    // Asks the running workers to stop and waits for them, all together at most bound.
    void StopAll(std::chrono::milliseconds bound);

private:
    QList<QPointer<InstagramRequestThread>> m_running;
};

#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <functional>

// Asks the condition every 50 ms, running this thread's events in between, until it holds or
// the bound passes; false then. For tests that watch other processes or servers.
inline bool PollUntil(const std::function<bool()>& condition, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents();
        QThread::msleep(50);
    }
    return true;
}

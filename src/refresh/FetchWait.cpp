/*
 * Waits on the main thread, running its events, until data source fetches finish.
 * ProcessEventsUntil tests a condition between event passes against a deadline, and WaitForFetches
 * builds that condition from the scheduler's entries and FetchRunning.
 */
#include "FetchWait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <algorithm>

bool ProcessEventsUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > timeoutMs) return false;
        // Each pass handles events for at most 20 ms, so the condition and the time-out are
        // checked about that often.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

bool FetchRunning(const TDataSourceList& entry) {
    return entry.busy && entry.worker && entry.worker->isRunning();
}

bool WaitForFetches(const DataSourceScheduler& sources, int timeoutMs, const QString& key) {
    const auto idle = [&sources, &key] {
        const TDataSourceLists& entries = sources.Entries();
        return std::none_of(entries.begin(), entries.end(), [&key](const TDataSourceList& entry) {
            // An empty key matches every entry in use.
            return entry.inUse && (key.isEmpty() || entry.key == key) && FetchRunning(entry);
        });
    };
    if (!ProcessEventsUntil(idle, timeoutMs)) return false;
    // The last hand-overs are queued on this thread.
    QCoreApplication::processEvents();
    return true;
}

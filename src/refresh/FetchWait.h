#pragma once

#include "DataSourceScheduler.h"

#include <QString>

#include <functional>

// Runs the main thread's events until done() holds; false when timeoutMs passed first.
bool ProcessEventsUntil(const std::function<bool()>& done, int timeoutMs);

// Whether the entry's fetch worker runs: a source that started none, for want of an account or
// an address, has nothing to wait for.
bool FetchRunning(const TDataSourceList& entry);

// Waits until no data source in use (only the source key, when given) has a fetch worker
// running; a source that started none, for want of an account or an address, is not waited
// for. The hand-overs of the workers have run on return. False after the time-out.
bool WaitForFetches(const DataSourceScheduler& sources, int timeoutMs, const QString& key = {});

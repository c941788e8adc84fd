/*
 * Turns the General\CPU share into a number of photo workers: the share is capped at
 * LargestCpuShare, scaled by the processor count and the divisor, rounded, and kept at one or
 * more.
 */
#include "WorkerPoolSize.h"

#include "SettingsFacade.h"

#include <QThread>

#include <algorithm>
#include <cmath>

int WorkerPoolSize(int cpuShare, int processors, int divisor) {
    const double share = std::min(cpuShare, LargestCpuShare);
    // Example: share 20 on 8 processors with divisor 25 gives 20×8/25 = 6.4, which rounds to 6.
    // nearbyint in the default rounding mode sends 12.5 to 12. A processor count below 1 counts as
    // 1.
    const double wanted = std::nearbyint(share * std::max(processors, 1) / divisor);
    // Keeps at least one worker. A share of 1 on one processor gives 0.04, which rounds to 0 and
    // becomes 1; a negative share also gives 1.
    return std::max(1, int(wanted));
}

int PhotoWorkerCount(SettingsFacade& settings) {
    return WorkerPoolSize(
        settings.ReadInteger(QStringLiteral("General"), QStringLiteral("CPU"), 20),
        QThread::idealThreadCount(), 25);
}

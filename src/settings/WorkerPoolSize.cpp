#include "WorkerPoolSize.h"

#include <algorithm>
#include <cmath>

int WorkerPoolSize(int cpuShare, int processors, int divisor) {
    const double share = std::min(cpuShare, LargestCpuShare);
    const double wanted = std::nearbyint(share * std::max(processors, 1) / divisor);
    return std::max(1, int(wanted));
}

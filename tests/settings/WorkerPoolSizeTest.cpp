#include "WorkerPoolSize.h"

#include <gtest/gtest.h>

TEST(WorkerPoolSize, GrowsWithTheProcessorShareWithinItsRange) {
    struct Case {
        int cpu, processors, divisor, threads;
    };
    const Case cases[] = {
        // The download pool: a fifth of the share.
        {4, 4, 5, 3},
        {4, 1, 5, 1},
        {100, 8, 5, 160},
        {1, 1, 5, 1},
        {10, 4, 5, 8},
        {5, 2, 5, 2},
        {25, 2, 5, 10},
        {3, 1, 5, 1},
        {0, 8, 5, 1},
        {-5, 4, 5, 1},
        {7, 3, 5, 4},
        // A share above 100 counts as 100 instead of starting a thread per unit.
        {100000, 8, 5, 160},
        {101, 1, 5, 20},
        {2147483647, 2, 5, 40},
        // The photo workers: a twenty-fifth.
        {20, 4, 25, 3},
        {20, 1, 25, 1},
        // No processor count: one processor.
        {4, 0, 5, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WorkerPoolSize(c.cpu, c.processors, c.divisor), c.threads)
            << c.cpu << " x " << c.processors << " / " << c.divisor;
}

/*
 * Fixes glibc's mmap threshold at one megabyte.
 */
#include "MemoryPolicy.h"

#include <malloc.h>

namespace platform {

void ReturnLargeBlocksToSystem() {
    constexpr int LargeBlock = 1 << 20;
    mallopt(M_MMAP_THRESHOLD, LargeBlock);
}

}  // namespace platform

/*
 * Checks once per process whether the processor has AVX, and takes the AVX path only when the
 * caller asked for Best.
 */
#include "SimdInstructions.h"

bool UseAvx(SimdInstructions instructions) {
#if defined(__x86_64__)
    static const bool hasAvx = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") != 0;
    }();
    return instructions == SimdInstructions::Best && hasAvx;
#else
    (void)instructions;
    return false;
#endif
}

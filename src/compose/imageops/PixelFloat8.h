#pragma once

#include "PixelFloat4.h"

#if defined(__x86_64__)
#include <immintrin.h>

#include <cstring>

// Two pixels' channels in one AVX register, for filters that do twice the work per instruction
// and still give the very same pixels: every channel gets the same products added in the same
// order (AVX alone has no fused multiply-add that would round differently).
using Float8 = float __attribute__((vector_size(32)));

// Two pixels that lie side by side in memory.
__attribute__((target("avx"))) inline Float8 LoadTwo(const Float4* pixels) {
    Float8 two;
    std::memcpy(&two, pixels, sizeof two);
    return two;
}

// Two pixels from anywhere: low, then high.
__attribute__((target("avx"))) inline Float8 JoinTwo(Float4 low, Float4 high) {
    return Float8(_mm256_insertf128_ps(_mm256_castps128_ps256(__m128(low)), __m128(high), 1));
}

// A weight for each pixel of the two, on all four of its channels.
__attribute__((target("avx"))) inline Float8 SpreadTwo(float low, float high) {
    return JoinTwo(Float4(_mm_set1_ps(low)), Float4(_mm_set1_ps(high)));
}

__attribute__((target("avx"))) inline Float4 Low(Float8 two) {
    return Float4{two[0], two[1], two[2], two[3]};
}

__attribute__((target("avx"))) inline Float4 High(Float8 two) {
    return Float4{two[4], two[5], two[6], two[7]};
}

// Code without AVX that runs next, here or in a library, would pay for every instruction while
// the upper halves of the registers hold values; the compiler does not always clear them itself.
__attribute__((target("avx"))) inline void ZeroUpperHalves() {
    _mm256_zeroupper();
}
#endif

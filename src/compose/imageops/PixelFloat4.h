#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The four channels of one premultiplied ARGB32 pixel as floats, in the pixel's memory order, so
// that a filter handles a whole pixel with one SIMD register (GCC and Clang vector extensions).
using Float4 = float __attribute__((vector_size(16)));

// Where alpha sits among the four channels of a pixel in memory.
constexpr int AlphaLane = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? 3 : 0;

// The byte conversions are spelled out for SSE2, which every x86-64 has: GCC turns the generic
// form into one scalar conversion per channel there.
inline Float4 PixelToFloat4(quint32 pixel) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i bytes = _mm_cvtsi32_si128(int(pixel));
    return Float4(_mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, zero), zero)));
#else
    using Byte4 = quint8 __attribute__((vector_size(4)));
    Byte4 bytes;
    std::memcpy(&bytes, &pixel, sizeof pixel);
    return __builtin_convertvector(bytes, Float4);
#endif
}

// Rounds a filtered pixel back to bytes. Filters with negative lobes overshoot, so alpha is
// clamped to 0..255 and each colour to 0..alpha, which premultiplied data requires.
inline quint32 Float4ToPixel(Float4 value) {
    const float alpha = std::clamp(value[AlphaLane], 0.f, 255.f);
    const Float4 zero = {};
    const Float4 limit = {alpha, alpha, alpha, alpha};
    value = value < zero ? zero : value;
    value = value > limit ? limit : value;
    value += 0.5f;
#if defined(__SSE2__)
    const __m128i words = _mm_packs_epi32(_mm_cvttps_epi32(__m128(value)), _mm_setzero_si128());
    return quint32(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
#else
    using Int4 = int __attribute__((vector_size(16)));
    using Byte4 = quint8 __attribute__((vector_size(4)));
    const Byte4 bytes = __builtin_convertvector(__builtin_convertvector(value, Int4), Byte4);
    quint32 pixel;
    std::memcpy(&pixel, &bytes, sizeof pixel);
    return pixel;
#endif
}

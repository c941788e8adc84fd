#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cstring>

// The four channels of one premultiplied ARGB32 pixel as floats, in the pixel's memory order, so
// that a filter handles a whole pixel with one SIMD register (GCC and Clang vector extensions).
using Float4 = float __attribute__((vector_size(16)));

// Where alpha sits among the four channels of a pixel in memory.
constexpr int AlphaLane = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? 3 : 0;

inline Float4 PixelToFloat4(quint32 pixel) {
    using Byte4 = quint8 __attribute__((vector_size(4)));
    Byte4 bytes;
    std::memcpy(&bytes, &pixel, sizeof pixel);
    return __builtin_convertvector(bytes, Float4);
}

// Rounds a filtered pixel back to bytes. Filters with negative lobes overshoot, so alpha is
// clamped to 0..255 and each colour to 0..alpha, which premultiplied data requires.
inline quint32 Float4ToPixel(Float4 value) {
    using Int4 = int __attribute__((vector_size(16)));
    using Byte4 = quint8 __attribute__((vector_size(4)));
    const float alpha = std::clamp(value[AlphaLane], 0.f, 255.f);
    const Float4 zero = {};
    const Float4 limit = {alpha, alpha, alpha, alpha};
    value = value < zero ? zero : value;
    value = value > limit ? limit : value;
    const Byte4 bytes = __builtin_convertvector(__builtin_convertvector(value + 0.5f, Int4), Byte4);
    quint32 pixel;
    std::memcpy(&pixel, &bytes, sizeof pixel);
    return pixel;
}

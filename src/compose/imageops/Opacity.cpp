/*
 * Fades a premultiplied image by lowering each pixel's alpha by a fixed drop and scaling its
 * colour channels by new alpha over old alpha. Each row goes through FadePixels four pixels per
 * vector, and leftover pixels one at a time through the same code.
 */
#include "Opacity.h"

#include "PixelFloat4.h"

#include <cstring>

namespace {

using UInt4 = quint32 __attribute__((vector_size(16)));
using Int4 = qint32 __attribute__((vector_size(16)));

// Four pixels at once (the effect loop fades a picture every 40 ms). Each new colour is the old
// one at the new alpha, rounded to the nearest; as colour <= old alpha, it stays <= new alpha.
inline UInt4 FadePixels(UInt4 pixels, qint32 drop) {
    const Int4 zero = {};
    const Int4 one = zero + 1;
    const Int4 alpha = Int4(pixels >> 24);
    Int4 faded = alpha - drop;
    faded = faded > zero ? faded : zero;
    const Float4 factor = __builtin_convertvector(faded, Float4) /
                          __builtin_convertvector(alpha > zero ? alpha : one, Float4);
    auto scaled = [&](int shift) {
        const Float4 channel = __builtin_convertvector(Int4((pixels >> shift) & 0xffu), Float4);
        // Example: alpha 200 and drop 100 give alpha 100 and factor 0.5; red 101 becomes 50.5 +
        // 0.5 = 51 after truncation.
        return UInt4(__builtin_convertvector(channel * factor + 0.5f, Int4)) << shift;
    };
    return UInt4(faded) << 24 | scaled(16) | scaled(8) | scaled(0);
}

}  // namespace

QImage Opacity(const QImage& source, const OpacityArgs& args) {
    if (source.isNull() || args.level < 0 || args.level > 255) return {};
    // Level 255 drops nothing, so the source comes back unconverted, in its own format.
    if (args.level == 255) return source;
    const QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};
    QImage result(image.size(), QImage::Format_ARGB32_Premultiplied);
    if (result.isNull()) return {};

    const qint32 drop = 255 - args.level;
    const int width = image.width();
    uchar* const bits = result.bits();
    const qsizetype stride = result.bytesPerLine();
    for (int y = 0; y < image.height(); ++y) {
        const quint32* in = reinterpret_cast<const quint32*>(image.constScanLine(y));
        quint32* out = reinterpret_cast<quint32*>(bits + y * stride);
        int x = 0;
        for (; x + 4 <= width; x += 4) {
            UInt4 pixels;
            // memcpy loads and stores four pixels with no alignment demand on the scan line.
            std::memcpy(&pixels, in + x, sizeof pixels);
            pixels = FadePixels(pixels, drop);
            std::memcpy(out + x, &pixels, sizeof pixels);
        }
        // A lone pixel sits in lane 0 with zeros beside it; only lane 0 is kept.
        for (; x < width; ++x) out[x] = FadePixels(UInt4{in[x]}, drop)[0];
    }
    return result;
}

/*
 * Reorients a 32-bit image for an EXIF orientation by copying pixels exactly. Walk turns the
 * orientation into a start pixel and two signed source steps, one per output column and one per
 * output row. OrientImage fills each output row by stepping through the source from start plus the
 * row times the row step.
 */
#include "OrientImage.h"

#include "PixelBuffers.h"

#include <cstdint>

namespace {

// Where output pixel (0, 0) comes from, and the source step for one output pixel to the right
// and one output row down, in pixels.
struct SourceWalk {
    qsizetype start;
    qsizetype stepX;
    qsizetype stepY;
};

SourceWalk Walk(ExifOrientation orientation, qsizetype width, qsizetype height, qsizetype stride) {
    // Offsets count pixels, with stride the row length in pixels, so lastRow is the first pixel of
    // the bottom row.
    const qsizetype lastRow = (height - 1) * stride;
    const qsizetype lastColumn = width - 1;
    switch (orientation) {
        case ExifOrientation::Upright:
            return {0, 1, stride};
        case ExifOrientation::MirrorHorizontal:
            return {lastColumn, -1, stride};
        case ExifOrientation::Rotate180:
            return {lastRow + lastColumn, -1, -stride};
        case ExifOrientation::MirrorVertical:
            return {lastRow, 1, -stride};
        case ExifOrientation::Transpose:
            return {0, stride, 1};
        // Example: output row y reads source column y from the bottom row upward, so output (0, 0)
        // is the source's bottom-left pixel.
        case ExifOrientation::Rotate90:
            return {lastRow, -stride, 1};
        case ExifOrientation::Transverse:
            return {lastRow + lastColumn, -stride, -1};
        case ExifOrientation::Rotate270:
            return {lastColumn, stride, -1};
    }
    // Reached only by a value outside the listed cases, which is then copied as upright.
    return {0, 1, stride};
}

}  // namespace

QImage OrientImage(const QImage& source, const OrientImageArgs& args) {
    if (source.isNull() || args.orientation == ExifOrientation::Upright) return source;
    // The walk copies whole 32-bit words, so images of other depths are refused.
    if (source.depth() != 32) return {};
    const QSize size = SwapsSides(args.orientation) ? source.size().transposed() : source.size();
    QImage oriented = PooledImage(size, source.format());
    if (oriented.isNull()) return {};
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(source.constBits());
    const SourceWalk walk =
        Walk(args.orientation, source.width(), source.height(), source.bytesPerLine() / 4);
    for (int y = 0; y < size.height(); ++y) {
        auto* out = reinterpret_cast<std::uint32_t*>(oriented.scanLine(y));
        const std::uint32_t* in = pixels + walk.start + y * walk.stepY;
        for (int x = 0; x < size.width(); ++x, in += walk.stepX) out[x] = *in;
    }
    return oriented;
}

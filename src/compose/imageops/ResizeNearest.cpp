/*
 * Maps each output pixel to the source pixel under its centre. The source column of every output
 * column is worked out once into a table. Each output row then picks its source row by the same
 * rule and copies pixels through the table. When an output row reads the same source row as the
 * one before, its bytes are copied from the row just written.
 */
#include "ResizeNearest.h"

#include <cstring>
#include <vector>

namespace {

// The source pixel under the centre of output pixel `index`.
int SourceIndex(int index, int sourceSize, int targetSize) {
    // The sum is done in 64 bits so that (2·index + 1)·sourceSize cannot overflow int. For
    // example, index 1 of 2 from a source of 3 gives 9 / 4 = 2. The result stays below sourceSize
    // because 2·index + 1 < 2·targetSize.
    return int((2 * qint64(index) + 1) * sourceSize / (2 * qint64(targetSize)));
}

}  // namespace

QImage ResizeNearest(const QImage& source, const ResizeNearestArgs& args) {
    if (source.isNull() || args.size.isEmpty()) return {};
    if (source.size() == args.size) return source;
    const QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};
    QImage result(args.size, QImage::Format_ARGB32_Premultiplied);
    if (result.isNull()) return {};

    const int width = args.size.width();
    const int height = args.size.height();
    std::vector<int> columns(width);
    for (int x = 0; x < width; ++x) columns[x] = SourceIndex(x, image.width(), width);
    uchar* const bits = result.bits();
    const qsizetype stride = result.bytesPerLine();
    // -1 matches no source row, so the first output row is always read from the source.
    int previousRow = -1;
    for (int y = 0; y < height; ++y) {
        quint32* out = reinterpret_cast<quint32*>(bits + y * stride);
        const int sourceRow = SourceIndex(y, image.height(), height);
        if (sourceRow == previousRow) {
            // Enlarging repeats rows: copy the one just made.
            std::memcpy(out, bits + (y - 1) * stride, std::size_t(width) * sizeof(quint32));
            continue;
        }
        const quint32* in = reinterpret_cast<const quint32*>(image.constScanLine(sourceRow));
        for (int x = 0; x < width; ++x) out[x] = in[columns[x]];
        previousRow = sourceRow;
    }
    return result;
}

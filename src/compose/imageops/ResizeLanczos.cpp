#include "ResizeLanczos.h"

#include "Lanczos3.h"
#include "PixelFloat8.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

// Only absurd shapes (a very tall picture shrunk to one row of a very wide one) need more work
// memory than this; they fail instead of exhausting the machine.
constexpr std::size_t MaxScratchBytes = std::size_t(256) << 20;

// The source pixels that one output pixel reads along one axis; its weights start at `offset`.
struct Taps {
    int first = 0;
    int count = 0;
    std::size_t offset = 0;
};

struct FilterTable {
    std::vector<Taps> taps;
    std::vector<float> weights;
    int widest = 0;
};

// Weights for resampling `sourceSize` pixels to `targetSize` along one axis, each set summing to
// 1. When shrinking, the kernel is stretched by the scale, so that it averages away the detail the
// smaller picture cannot hold instead of aliasing it.
FilterTable MakeFilterTable(int sourceSize, int targetSize) {
    const double scale = double(sourceSize) / targetSize;
    const double stretch = std::max(scale, 1.0);
    const double support = Lanczos3Radius * stretch;
    FilterTable table;
    table.taps.resize(targetSize);
    for (int i = 0; i < targetSize; ++i) {
        const double centre = (i + 0.5) * scale;
        const int first = int(std::max(0.0, std::floor(centre - support + 0.5)));
        const int end = int(std::min(double(sourceSize), std::floor(centre + support + 0.5)));
        Taps& taps = table.taps[i];
        taps.first = first;
        taps.count = end - first;
        taps.offset = table.weights.size();
        double sum = 0;
        for (int x = first; x < end; ++x) {
            const double weight = Lanczos3((x + 0.5 - centre) / stretch);
            table.weights.push_back(float(weight));
            sum += weight;
        }
        if (sum != 0) {
            for (int k = 0; k < taps.count; ++k) table.weights[taps.offset + k] /= float(sum);
        }
        table.widest = std::max(table.widest, taps.count);
    }
    return table;
}

// Four running sums, so that each tap need not wait for the previous one's addition.
inline Float4 WeightedSum(const Float4* values, const Float4* weights, int count) {
    Float4 s0 = {}, s1 = {}, s2 = {}, s3 = {};
    int k = 0;
    for (; k + 4 <= count; k += 4) {
        s0 += weights[k] * values[k];
        s1 += weights[k + 1] * values[k + 1];
        s2 += weights[k + 2] * values[k + 2];
        s3 += weights[k + 3] * values[k + 3];
    }
    for (; k < count; ++k) s0 += weights[k] * values[k];
    return (s0 + s1) + (s2 + s3);
}

// The horizontal pass over one source row: `out` gets one value per output column. The weights
// come spread over all four channels, which saves a shuffle per tap.
void FilterRow(const quint32* pixels, int sourceWidth, const FilterTable& columns,
               const Float4* spreadWeights, Float4* unpacked, Float4* out) {
    for (int x = 0; x < sourceWidth; ++x) unpacked[x] = PixelToFloat4(pixels[x]);
    const std::size_t width = columns.taps.size();
    for (std::size_t i = 0; i < width; ++i) {
        const Taps& taps = columns.taps[i];
        out[i] = WeightedSum(unpacked + taps.first, spreadWeights + taps.offset, taps.count);
    }
}

// The vertical pass for one output row over horizontally filtered rows, from column `first` on,
// four pixels at a time so that their sums run side by side.
void FilterColumns(const Float4* const* rows, const float* weights, int count, int first, int width,
                   quint32* out) {
    int x = first;
    for (; x + 4 <= width; x += 4) {
        Float4 s0 = {}, s1 = {}, s2 = {}, s3 = {};
        for (int k = 0; k < count; ++k) {
            const Float4* row = rows[k] + x;
            const float weight = weights[k];
            s0 += weight * row[0];
            s1 += weight * row[1];
            s2 += weight * row[2];
            s3 += weight * row[3];
        }
        out[x] = Float4ToPixel(s0);
        out[x + 1] = Float4ToPixel(s1);
        out[x + 2] = Float4ToPixel(s2);
        out[x + 3] = Float4ToPixel(s3);
    }
    for (; x < width; ++x) {
        Float4 sum = {};
        for (int k = 0; k < count; ++k) sum += weights[k] * rows[k][x];
        out[x] = Float4ToPixel(sum);
    }
}

#if defined(__x86_64__)
// WeightedSum's four sums run as two pairs, each pair's two taps side by side.
__attribute__((target("avx"))) void FilterRowWithAvx(const quint32* pixels, int sourceWidth,
                                                     const FilterTable& columns,
                                                     const Float4* spreadWeights, Float4* unpacked,
                                                     Float4* out) {
    for (int x = 0; x < sourceWidth; ++x) unpacked[x] = PixelToFloat4(pixels[x]);
    const std::size_t width = columns.taps.size();
    for (std::size_t i = 0; i < width; ++i) {
        const Taps& taps = columns.taps[i];
        const Float4* values = unpacked + taps.first;
        const Float4* weights = spreadWeights + taps.offset;
        Float8 sums01 = {}, sums23 = {};
        int k = 0;
        for (; k + 4 <= taps.count; k += 4) {
            sums01 += LoadTwo(weights + k) * LoadTwo(values + k);
            sums23 += LoadTwo(weights + k + 2) * LoadTwo(values + k + 2);
        }
        Float4 s0 = Low(sums01);
        for (; k < taps.count; ++k) s0 += weights[k] * values[k];
        out[i] = (s0 + High(sums01)) + (Low(sums23) + High(sums23));
    }
    ZeroUpperHalves();
}

// FilterColumns eight pixels at a time.
__attribute__((target("avx"))) void FilterColumnsWithAvx(const Float4* const* rows,
                                                         const float* weights, int count, int first,
                                                         int width, quint32* out) {
    int x = first;
    for (; x + 8 <= width; x += 8) {
        Float8 s01 = {}, s23 = {}, s45 = {}, s67 = {};
        for (int k = 0; k < count; ++k) {
            const Float4* row = rows[k] + x;
            const float w = weights[k];
            const Float8 weight = {w, w, w, w, w, w, w, w};
            s01 += weight * LoadTwo(row);
            s23 += weight * LoadTwo(row + 2);
            s45 += weight * LoadTwo(row + 4);
            s67 += weight * LoadTwo(row + 6);
        }
        quint32* const pixels = out + x;
        pixels[0] = Float4ToPixel(Low(s01));
        pixels[1] = Float4ToPixel(High(s01));
        pixels[2] = Float4ToPixel(Low(s23));
        pixels[3] = Float4ToPixel(High(s23));
        pixels[4] = Float4ToPixel(Low(s45));
        pixels[5] = Float4ToPixel(High(s45));
        pixels[6] = Float4ToPixel(Low(s67));
        pixels[7] = Float4ToPixel(High(s67));
    }
    ZeroUpperHalves();
    FilterColumns(rows, weights, count, x, width, out);
}
#endif

}  // namespace

QImage ResizeLanczos(const QImage& source, const ResizeLanczosArgs& args) {
    if (source.isNull() || args.size.isEmpty()) return {};
    if (source.size() == args.size) return source;
    const QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};

    const int width = args.size.width();
    const int height = args.size.height();
    const FilterTable columns = MakeFilterTable(image.width(), width);
    const FilterTable rows = MakeFilterTable(image.height(), height);
    // Horizontally filtered source rows are kept in a ring just deep enough for the rows that one
    // output row reads; the windows only move down, so each source row is filtered once.
    const int ringRows = rows.widest;
    const std::size_t scratchBytes =
        (std::size_t(ringRows) * width + image.width() + columns.weights.size()) * sizeof(Float4);
    if (scratchBytes > MaxScratchBytes) return {};
    QImage result(args.size, QImage::Format_ARGB32_Premultiplied);
    if (result.isNull()) return {};

    std::vector<Float4> spreadWeights(columns.weights.size());
    for (std::size_t i = 0; i < spreadWeights.size(); ++i) {
        const float weight = columns.weights[i];
        spreadWeights[i] = Float4{weight, weight, weight, weight};
    }
    std::vector<Float4> unpacked(image.width());
    std::vector<Float4> ring(std::size_t(ringRows) * width);
    std::vector<const Float4*> rowsRead(ringRows);
    auto ringRow = [&](int sourceRow) { return &ring[std::size_t(sourceRow % ringRows) * width]; };
    uchar* const resultBits = result.bits();
    const qsizetype resultStride = result.bytesPerLine();
    auto filterRow = FilterRow;
    auto filterColumns = FilterColumns;
#if defined(__x86_64__)
    if (UseAvx(args.instructions)) {
        filterRow = FilterRowWithAvx;
        filterColumns = FilterColumnsWithAvx;
    }
#endif
    int nextSourceRow = 0;
    for (int y = 0; y < height; ++y) {
        const Taps& taps = rows.taps[y];
        for (; nextSourceRow < taps.first + taps.count; ++nextSourceRow) {
            filterRow(reinterpret_cast<const quint32*>(image.constScanLine(nextSourceRow)),
                      image.width(), columns, spreadWeights.data(), unpacked.data(),
                      ringRow(nextSourceRow));
        }
        for (int k = 0; k < taps.count; ++k) rowsRead[k] = ringRow(taps.first + k);
        filterColumns(rowsRead.data(), rows.weights.data() + taps.offset, taps.count, 0, width,
                      reinterpret_cast<quint32*>(resultBits + y * resultStride));
    }
    return result;
}

#include "Rotate.h"

#include "Lanczos3.h"
#include "PixelFloat8.h"

#include <QPointF>
#include <QRect>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr int TapCount = 6;
// Sub-pixel positions with weights of their own: a position is off by at most 1/2048 pixel.
constexpr int Phases = 1024;
// Output is made in tiles of this side; each reads its source pixels from a small float copy of
// the part it covers, so that a source pixel is unpacked a few times rather than 36.
constexpr int TileSide = 32;

using PhaseWeights = std::array<float, TapCount>;

// Weights of the taps at floor(p) - 2 .. floor(p) + 3 for each fractional part of a position p.
std::vector<PhaseWeights> MakePhaseWeights() {
    std::vector<PhaseWeights> table(Phases + 1);
    for (int phase = 0; phase <= Phases; ++phase) {
        const double fraction = double(phase) / Phases;
        double sum = 0;
        std::array<double, TapCount> weights{};
        for (int k = 0; k < TapCount; ++k) {
            weights[k] = Lanczos3(fraction + 2 - k);
            sum += weights[k];
        }
        for (int k = 0; k < TapCount; ++k) table[phase][k] = float(weights[k] / sum);
    }
    return table;
}

inline int FloorToInt(double value) {
    const int truncated = int(value);
    return truncated - (value < truncated);
}

// A whole number of quarter turns moves pixels without resampling. Without grow, a turned
// picture of another shape is centred on the source's size; an odd difference in size is taken
// from the right and bottom.
QImage QuarterTurn(const QImage& image, int quarters, bool grow) {
    if (quarters == 0) return image;
    const QImage turned = image.transformed(QTransform().rotate(-90.0 * quarters));
    if (grow || turned.size() == image.size()) return turned;
    const int left = (turned.width() - image.width()) / 2;
    const int top = (turned.height() - image.height()) / 2;
    // copy() fills what lies outside the turned picture with 0, transparent.
    return turned.copy(left, top, image.width(), image.height());
}

QSize TurnedSize(QSize size, double cosine, double sine) {
    const double width = std::abs(size.width() * cosine) + std::abs(size.height() * sine);
    const double height = std::abs(size.width() * sine) + std::abs(size.height() * cosine);
    return QSize(std::max(1, int(std::nearbyint(width))), std::max(1, int(std::nearbyint(height))));
}

// Where an output pixel's centre comes from: turned back about the centres, in source pixel
// positions (pixel i at position i).
struct BackMapping {
    double cosine, sine;
    double targetCentreX, targetCentreY, sourceCentreX, sourceCentreY;

    QPointF operator()(int x, int y) const {
        const double dx = x + 0.5 - targetCentreX;
        const double dy = y + 0.5 - targetCentreY;
        return {sourceCentreX + dx * cosine - dy * sine, sourceCentreY + dx * sine + dy * cosine};
    }
};

// The source area whose pixels a tile of output reads: the taps around the tile's back-mapped
// corners (the mapping is affine, so the corners bound the rest).
QRect TileFootprint(const BackMapping& map, const QRect& tile) {
    double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
    for (const QPoint& corner :
         {tile.topLeft(), tile.topRight(), tile.bottomLeft(), tile.bottomRight()}) {
        const QPointF source = map(corner.x(), corner.y());
        left = std::min(left, source.x());
        right = std::max(right, source.x());
        top = std::min(top, source.y());
        bottom = std::max(bottom, source.y());
    }
    // One pixel more each way: rounding may put an inner pixel a hair beyond the corners.
    return QRect(QPoint(FloorToInt(left) - 3, FloorToInt(top) - 3),
                 QPoint(FloorToInt(right) + 4, FloorToInt(bottom) + 4));
}

// The source pixels of `area` as floats, transparent where the area leaves the picture.
void UnpackArea(const QImage& image, const QRect& area, Float4* out) {
    const Float4 transparent = {};
    const QRect inside = area & image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        Float4* row = out + std::size_t(y - area.top()) * area.width();
        if (y < inside.top() || y > inside.bottom()) {
            std::fill_n(row, area.width(), transparent);
            continue;
        }
        const quint32* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
        Float4* const insideEnd = row + (inside.right() + 1 - area.left());
        Float4* at = std::fill_n(row, inside.left() - area.left(), transparent);
        for (int x = inside.left(); at != insideEnd; ++x) *at++ = PixelToFloat4(line[x]);
        std::fill(insideEnd, row + area.width(), transparent);
    }
}

// Where one output pixel reads: its 6 x 6 taps in a tile's unpacked source area, rows `stride`
// apart, and their weights across and down. No window when every tap lies outside the picture:
// the sum is zero, so the pixel is transparent without the work.
struct PixelTaps {
    const Float4* window = nullptr;
    const float* weightsX = nullptr;
    const float* weightsY = nullptr;
};

// The taps of the output pixels of one tile.
struct TileTaps {
    const BackMapping& map;
    const QRect& footprint;
    const Float4* unpacked;
    const std::vector<PhaseWeights>& phaseWeights;
    QSize picture;

    PixelTaps At(int x, int y) const {
        const QPointF source = map(x, y);
        const int left = FloorToInt(source.x());
        const int top = FloorToInt(source.y());
        if (left + TapCount - 3 < 0 || top + TapCount - 3 < 0 || left - 2 >= picture.width() ||
            top - 2 >= picture.height())
            return {};
        return {unpacked + std::size_t(top - 2 - footprint.top()) * footprint.width() +
                    (left - 2 - footprint.left()),
                phaseWeights[int((source.x() - left) * Phases + 0.5)].data(),
                phaseWeights[int((source.y() - top) * Phases + 0.5)].data()};
    }
};

// The 36 taps of one pixel: each row across, then the rows down.
inline Float4 WeightedSum(const PixelTaps& taps, int stride) {
    std::array<Float4, TapCount> weightsX;
    for (int k = 0; k < TapCount; ++k) {
        const float weight = taps.weightsX[k];
        weightsX[k] = Float4{weight, weight, weight, weight};
    }
    auto row = [&](int j) {
        const Float4* values = taps.window + j * stride;
        return taps.weightsY[j] * ((weightsX[0] * values[0] + weightsX[1] * values[1]) +
                                   (weightsX[2] * values[2] + weightsX[3] * values[3]) +
                                   (weightsX[4] * values[4] + weightsX[5] * values[5]));
    };
    // Summed as a tree, so that the rows need not wait for each other.
    return (row(0) + row(1)) + (row(2) + row(3)) + (row(4) + row(5));
}

void RenderTile(const TileTaps& taps, const QRect& tile, QImage& result) {
    for (int y = tile.top(); y <= tile.bottom(); ++y) {
        quint32* out = reinterpret_cast<quint32*>(result.scanLine(y));
        for (int x = tile.left(); x <= tile.right(); ++x) {
            const PixelTaps pixel = taps.At(x, y);
            out[x] = pixel.window ? Float4ToPixel(WeightedSum(pixel, taps.footprint.width())) : 0;
        }
    }
}

#if defined(__x86_64__)
// Row j of WeightedSum for two pixels side by side, in one register each step. Spelled out
// without lambdas, which would not take the function's AVX target, and without arrays of the
// steps, which the compiler would keep in memory.
__attribute__((target("avx"))) inline Float8 RowSumsWithAvx(const PixelTaps& a, const PixelTaps& b,
                                                            const Float8* weightsX, int stride,
                                                            int j) {
    const Float4* x = a.window + j * stride;
    const Float4* y = b.window + j * stride;
    return SpreadTwo(a.weightsY[j], b.weightsY[j]) *
           ((weightsX[0] * JoinTwo(x[0], y[0]) + weightsX[1] * JoinTwo(x[1], y[1])) +
            (weightsX[2] * JoinTwo(x[2], y[2]) + weightsX[3] * JoinTwo(x[3], y[3])) +
            (weightsX[4] * JoinTwo(x[4], y[4]) + weightsX[5] * JoinTwo(x[5], y[5])));
}

__attribute__((target("avx"))) inline Float8 WeightedSumsWithAvx(const PixelTaps& a,
                                                                 const PixelTaps& b, int stride) {
    const Float8 weightsX[TapCount] = {
        SpreadTwo(a.weightsX[0], b.weightsX[0]), SpreadTwo(a.weightsX[1], b.weightsX[1]),
        SpreadTwo(a.weightsX[2], b.weightsX[2]), SpreadTwo(a.weightsX[3], b.weightsX[3]),
        SpreadTwo(a.weightsX[4], b.weightsX[4]), SpreadTwo(a.weightsX[5], b.weightsX[5])};
    return (RowSumsWithAvx(a, b, weightsX, stride, 0) + RowSumsWithAvx(a, b, weightsX, stride, 1)) +
           (RowSumsWithAvx(a, b, weightsX, stride, 2) + RowSumsWithAvx(a, b, weightsX, stride, 3)) +
           (RowSumsWithAvx(a, b, weightsX, stride, 4) + RowSumsWithAvx(a, b, weightsX, stride, 5));
}

__attribute__((target("avx"))) void RenderTileWithAvx(const TileTaps& taps, const QRect& tile,
                                                      QImage& result) {
    const int stride = taps.footprint.width();
    for (int y = tile.top(); y <= tile.bottom(); ++y) {
        quint32* out = reinterpret_cast<quint32*>(result.scanLine(y));
        int x = tile.left();
        for (; x < tile.right(); x += 2) {
            const PixelTaps a = taps.At(x, y);
            const PixelTaps b = taps.At(x + 1, y);
            if (a.window && b.window) {
                const Float8 sums = WeightedSumsWithAvx(a, b, stride);
                out[x] = Float4ToPixel(Low(sums));
                out[x + 1] = Float4ToPixel(High(sums));
                continue;
            }
            out[x] = a.window ? Float4ToPixel(WeightedSum(a, stride)) : 0;
            out[x + 1] = b.window ? Float4ToPixel(WeightedSum(b, stride)) : 0;
        }
        if (x == tile.right()) {
            const PixelTaps last = taps.At(x, y);
            out[x] = last.window ? Float4ToPixel(WeightedSum(last, stride)) : 0;
        }
    }
    ZeroUpperHalves();
}
#endif

}  // namespace

QImage Rotate(const QImage& source, const RotateArgs& args) {
    if (source.isNull() || !std::isfinite(args.angle)) return {};
    const QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};
    double degrees = std::fmod(args.angle, 360.0);
    if (degrees < 0) degrees += 360.0;
    if (degrees == 0 || degrees == 90 || degrees == 180 || degrees == 270)
        return QuarterTurn(image, int(degrees) / 90, args.grow);

    const double radians = degrees * std::numbers::pi / 180.0;
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    const QSize size = args.grow ? TurnedSize(image.size(), cosine, sine) : image.size();
    QImage result(size, QImage::Format_ARGB32_Premultiplied);
    if (result.isNull()) return {};

    const BackMapping map{cosine,
                          sine,
                          size.width() / 2.0,
                          size.height() / 2.0,
                          image.width() / 2.0 - 0.5,
                          image.height() / 2.0 - 0.5};
    // Made once, on first use, and only read after that.
    static const std::vector<PhaseWeights> phaseWeights = MakePhaseWeights();
    // The largest footprint of a whole tile at this angle, taps included.
    const int footprintSide =
        int(std::ceil((TileSide - 1) * (std::abs(cosine) + std::abs(sine)))) + TapCount + 3;
    std::vector<Float4> unpacked(std::size_t(footprintSide) * footprintSide);
    auto renderTile = RenderTile;
#if defined(__x86_64__)
    if (UseAvx(args.instructions)) renderTile = RenderTileWithAvx;
#endif
    for (int top = 0; top < size.height(); top += TileSide) {
        for (int left = 0; left < size.width(); left += TileSide) {
            const QRect tile = QRect(left, top, TileSide, TileSide) & result.rect();
            const QRect footprint = TileFootprint(map, tile);
            if (!footprint.intersects(image.rect())) {
                for (int y = tile.top(); y <= tile.bottom(); ++y)
                    std::fill_n(reinterpret_cast<quint32*>(result.scanLine(y)) + tile.left(),
                                tile.width(), 0u);
                continue;
            }
            UnpackArea(image, footprint, unpacked.data());
            renderTile({map, footprint, unpacked.data(), phaseWeights, image.size()}, tile, result);
        }
    }
    return result;
}

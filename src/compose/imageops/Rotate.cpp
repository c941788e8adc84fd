#include "Rotate.h"

#include "Lanczos3.h"
#include "PixelFloat4.h"

#include <QTransform>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr int TapCount = 6;
// Sub-pixel positions with weights of their own: a position is off by at most 1/2048 pixel.
constexpr int Phases = 1024;
// The transparent margin around the copy of the source: a window of taps that does not fit inside
// it misses the picture entirely, so every window read lies in the copy without bounds checks.
constexpr int Margin = TapCount - 1;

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

inline Float4 RowSum(const quint32* pixels, const PhaseWeights& weights) {
    return (weights[0] * PixelToFloat4(pixels[0]) + weights[1] * PixelToFloat4(pixels[1])) +
           (weights[2] * PixelToFloat4(pixels[2]) + weights[3] * PixelToFloat4(pixels[3])) +
           (weights[4] * PixelToFloat4(pixels[4]) + weights[5] * PixelToFloat4(pixels[5]));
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

    const int sourceWidth = image.width();
    const int sourceHeight = image.height();
    const qsizetype stride = sourceWidth + 2 * Margin;
    std::vector<quint32> padded(stride * (sourceHeight + 2 * Margin), 0u);
    for (int y = 0; y < sourceHeight; ++y) {
        const quint32* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
        std::copy(line, line + sourceWidth, padded.begin() + (y + Margin) * stride + Margin);
    }
    const std::vector<PhaseWeights> phaseWeights = MakePhaseWeights();

    // Each output pixel's centre turned back about the centres, in source pixel positions (pixel
    // i at position i).
    const double targetCentreX = size.width() / 2.0;
    const double targetCentreY = size.height() / 2.0;
    const double sourceCentreX = sourceWidth / 2.0 - 0.5;
    const double sourceCentreY = sourceHeight / 2.0 - 0.5;
    uchar* const resultBits = result.bits();
    const qsizetype resultStride = result.bytesPerLine();
    for (int y = 0; y < size.height(); ++y) {
        quint32* out = reinterpret_cast<quint32*>(resultBits + y * resultStride);
        const double dy = y + 0.5 - targetCentreY;
        for (int x = 0; x < size.width(); ++x) {
            const double dx = x + 0.5 - targetCentreX;
            const double sourceX = sourceCentreX + dx * cosine - dy * sine;
            const double sourceY = sourceCentreY + dx * sine + dy * cosine;
            const double floorX = std::floor(sourceX);
            const double floorY = std::floor(sourceY);
            if (floorX < 2 - Margin || floorX > sourceWidth + Margin - 4 || floorY < 2 - Margin ||
                floorY > sourceHeight + Margin - 4) {
                out[x] = 0;
                continue;
            }
            const PhaseWeights& weightsX = phaseWeights[int((sourceX - floorX) * Phases + 0.5)];
            const PhaseWeights& weightsY = phaseWeights[int((sourceY - floorY) * Phases + 0.5)];
            const quint32* window =
                padded.data() + (int(floorY) - 2 + Margin) * stride + (int(floorX) - 2 + Margin);
            Float4 sum = {};
            for (int k = 0; k < TapCount; ++k)
                sum += weightsY[k] * RowSum(window + k * stride, weightsX);
            out[x] = Float4ToPixel(sum);
        }
    }
    return result;
}

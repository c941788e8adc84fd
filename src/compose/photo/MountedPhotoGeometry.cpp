/*
 * Computes the sizes, angles, random offsets and clamped positions of rotated polaroid and framed
 * photos.
 */
#include "MountedPhotoGeometry.h"

#include "Rounding.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

int Below(int bound, QRandomGenerator& random) {
    // random.bounded needs a positive bound; zero or below gives 0.
    return bound > 0 ? int(random.bounded(bound)) : 0;
}

}  // namespace

int MountedRenderSize(int cell, int rotationRange) {
    if (rotationRange == 0 || cell <= 0) return cell;
    const int halfRange = rotationRange / 2;
    double largest = cell;
    // Checks every whole degree up to one past half the range; the turned square's bounding edge
    // is cell × (|cos| + |sin|).
    for (int degrees = 0; degrees <= halfRange + 1; ++degrees) {
        const double radians = degrees * std::numbers::pi / 180;
        const double side = cell * (std::abs(std::cos(radians)) + std::abs(std::sin(radians)));
        largest = std::max(largest, std::ceil(side - 1e-9));  // rounded up, not by a hair
    }
    // Cell 100, range 10: at 6° the edge is 109.9, ceiled to 110, so the render size is 100 / 1.1,
    // truncated to 90.
    return int(cell / (largest / cell));
}

int FramedBorderWidth(int renderSize) {
    return std::max(1, renderSize / 40);
}

int MountedRotation(int rotationRange, QRandomGenerator& random) {
    if (rotationRange <= 0) return 0;
    return 360 - RoundHalfEven(rotationRange / 2.0) + Below(rotationRange, random);
}

QPoint JitterOffset(int renderSize, int strength, int columns, int rows, QRandomGenerator& random) {
    // Size 90, strength 50: 90 / 100 × 50 / 4 = 11.25, truncated to 11.
    const int a = int(renderSize / 100.0 * strength / 4);
    int dx = Below(a * (columns + 1), random);
    int dy = Below(a * (rows + 1), random);
    if (Below(1000, random) < 500) dx = -dx;
    if (Below(1000, random) < 500) dy = -dy;
    return {dx, dy};
}

QPoint ClampIntoFrame(QPoint topLeft, int size, const QRect& frame, QPoint virtualOffset) {
    const int left = virtualOffset.x() + frame.left();
    const int top = virtualOffset.y() + frame.top();
    QPoint clamped = topLeft;
    if (clamped.x() + size > left + frame.width()) clamped.setX(left + frame.width() - size);
    if (clamped.x() < left) clamped.setX(left);
    if (clamped.y() + size > top + frame.height()) clamped.setY(top + frame.height() - size);
    if (clamped.y() < top) clamped.setY(top);
    return clamped;
}

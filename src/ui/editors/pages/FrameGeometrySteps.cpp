/*
 * Geometry for the frame editor's position and size buttons. MonitorOf picks the monitor with the
 * largest overlap, else the smallest gap. MovedFrame aligns the frame vertically first, then picks
 * the monitor again before aligning it horizontally. SizedFrame steps each side that is not in the
 * middle through eighths of the monitor with StepSide. Both button enums are decoded as row =
 * value / 3 and column = value % 3.
 */
#include "FrameGeometrySteps.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

qint64 OverlapArea(const QRect& a, const QRect& b) {
    const QRect common = a.intersected(b);
    // Computed in 64 bits so that large rectangles cannot overflow an int product.
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

// The squared distance between the rectangles' nearest points; 0 when they touch or overlap.
qint64 DistanceSquared(const QRect& a, const QRect& b) {
    // left + width is one past the right edge, so rectangles that share an edge get a gap of 0.
    // Example: a at x 0 width 100 and b at x 150 give dx = 50.
    const qint64 dx = std::max<qint64>(
        {0, qint64(b.left()) - (a.left() + a.width()), qint64(a.left()) - (b.left() + b.width())});
    const qint64 dy = std::max<qint64>(
        {0, qint64(b.top()) - (a.top() + a.height()), qint64(a.top()) - (b.top() + b.height())});
    return dx * dx + dy * dy;
}

// One side of the frame (start and length) against the monitor's side (monitorStart and
// monitorLength): the next eighth, growing towards the start when towardsStart.
void StepSide(int& start, int& length, int monitorStart, int monitorLength, bool towardsStart) {
    // The length is first snapped to the nearest multiple of an eighth, then one eighth is added.
    // Example: on a 1920 monitor the step is 240, and a length of 500 gives k = 2 and a new length
    // of 720. A length of 1900 gives k = 8, and since 1920 is not less than 1920 the side restarts
    // at 240.
    const double step = monitorLength / 8.0;
    const long k = std::lround(length / step);
    const int stepped = int(std::lround(step * k)) < monitorLength
                            ? int(std::lround(step * (k + 1)))
                            : int(std::lround(step));
    // No side becomes smaller than MinimumFrameSidePx, even on a tiny monitor.
    const int newLength = std::max(stepped, MinimumFrameSidePx);
    if (towardsStart && newLength > length)
        start = std::max(start + length - newLength, monitorStart);
    length = newLength;
    // A side that would still run past the monitor's end is moved to the monitor's start.
    if (start + length > monitorStart + monitorLength) start = monitorStart;
}

}  // namespace

QRect MonitorOf(const QRect& frame, const QList<QRect>& monitors) {
    QRect best;
    // bestArea starts at 0, so only a real overlap counts. On a tie the first monitor in the list
    // wins.
    qint64 bestArea = 0;
    for (const QRect& monitor : monitors) {
        const qint64 area = OverlapArea(frame, monitor);
        if (area > bestArea) {
            best = monitor;
            bestArea = area;
        }
    }
    if (bestArea > 0) return best;
    // Reached when nothing overlaps. On a tie the first monitor wins, and an empty list returns a
    // null QRect.
    qint64 nearest = std::numeric_limits<qint64>::max();
    for (const QRect& monitor : monitors) {
        const qint64 distance = DistanceSquared(frame, monitor);
        if (distance < nearest) {
            best = monitor;
            nearest = distance;
        }
    }
    return best;
}

QRect MovedFrame(FrameMove move, const QRect& frame, const QList<QRect>& monitors) {
    if (monitors.isEmpty()) return frame;
    QRect moved = frame;
    // Example: BottomRight is 8, which gives row 2 and column 2.
    const int row = int(move) / 3;  // 0 top, 1 middle, 2 bottom
    const int column = int(move) % 3;
    QRect monitor = MonitorOf(moved, monitors);
    if (row == 0) moved.moveTop(monitor.top());
    if (row == 2) moved.moveTop(monitor.top() + monitor.height() - moved.height());
    // Only Center among the middle-row buttons changes the top; Left and Right keep it.
    if (move == FrameMove::Center)
        moved.moveTop(monitor.top() + (monitor.height() - moved.height()) / 2);
    // Picked again because the vertical move may have put the frame onto another monitor.
    monitor = MonitorOf(moved, monitors);
    if (column == 0) moved.moveLeft(monitor.left());
    if (column == 2) moved.moveLeft(monitor.left() + monitor.width() - moved.width());
    if (move == FrameMove::Center)
        moved.moveLeft(monitor.left() + (monitor.width() - moved.width()) / 2);
    return moved;
}

QRect SizedFrame(FrameSize size, const QRect& frame, const QList<QRect>& monitors) {
    if (monitors.isEmpty()) return frame;
    const QRect monitor = MonitorOf(frame, monitors);
    // FullScreen gives exactly the monitor's rectangle.
    if (size == FrameSize::FullScreen) return monitor;
    int left = frame.left(), top = frame.top(), width = frame.width(), height = frame.height();
    const int row = int(size) / 3;
    const int column = int(size) % 3;
    // The middle column leaves the width alone, so Top and Bottom change only the height, and Left
    // and Right only the width.
    if (column != 1)
        StepSide(left, width, monitor.left(), monitor.width(), /*towardsStart=*/column == 0);
    if (row != 1) StepSide(top, height, monitor.top(), monitor.height(), /*towardsStart=*/row == 0);
    return {left, top, width, height};
}

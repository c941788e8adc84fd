/*
 * Rectangle arithmetic for moving and resizing frames. DraggedRect applies a mouse delta to the
 * chosen edges, SnappedRect pulls those edges onto nearby target edges, and ClampedFrame bounds
 * the result before it is stored. Edges form a bit mask, and AllEdges means a move, which keeps
 * the size. Right and bottom are computed as x + width and y + height, one past QRect's right()
 * and bottom(), so rectangles that touch share a coordinate.
 */
#include "PlacementGeometry.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

// Stored coordinates are held within the range of a signed 16-bit integer.
constexpr int LargestCoordinate = 32767;
constexpr int SmallestCoordinate = -32768;

// The shift that brings one of the moving edges onto a target edge, the nearest one within
// distance; edges are pixel boundaries (left, and left + width), so touching frames meet.
std::optional<int> NearestShift(const QList<int>& moving, const QList<int>& targets, int distance) {
    std::optional<int> best;
    for (const int edge : moving)
        for (const int target : targets) {
            const int shift = target - edge;
            // Strict less-than keeps the first shift found among equal distances. For example,
            // edges 100 and 200, targets 95 and 205 and distance 5 give shifts -5 and 5, and -5 is
            // kept.
            if (std::abs(shift) <= distance && (!best || std::abs(shift) < std::abs(*best)))
                best = shift;
        }
    return best;
}

}  // namespace

QRect DraggedRect(const QRect& start, int edges, const QPoint& delta) {
    // A move shifts the whole rectangle, and no side limit applies.
    if (edges == AllEdges) return start.translated(delta);
    int left = start.x(), top = start.y();
    int right = start.x() + start.width(), bottom = start.y() + start.height();
    // Each dragged side stops MinimumFrameSidePx short of the opposite side, so a resize never
    // turns the rectangle inside out or takes it below the minimum.
    if (edges & LeftEdge) left = std::min(left + delta.x(), right - MinimumFrameSidePx);
    if (edges & RightEdge) right = std::max(right + delta.x(), left + MinimumFrameSidePx);
    if (edges & TopEdge) top = std::min(top + delta.y(), bottom - MinimumFrameSidePx);
    if (edges & BottomEdge) bottom = std::max(bottom + delta.y(), top + MinimumFrameSidePx);
    return QRect(left, top, right - left, bottom - top);
}

QRect SnappedRect(const QRect& rect, int edges, const QList<QRect>& targets, int distance) {
    // No edges, or a distance of zero or less, turns snapping off.
    if (edges == NoEdge || distance <= 0) return rect;
    QList<int> targetXs, targetYs;
    for (const QRect& target : targets) {
        targetXs << target.x() << target.x() + target.width();
        targetYs << target.y() << target.y() + target.height();
    }
    const int right = rect.x() + rect.width(), bottom = rect.y() + rect.height();
    QList<int> movingXs, movingYs;
    if (edges & LeftEdge) movingXs << rect.x();
    if (edges & RightEdge) movingXs << right;
    if (edges & TopEdge) movingYs << rect.y();
    if (edges & BottomEdge) movingYs << bottom;
    // The horizontal and vertical shifts are found separately; an axis with no target edge in
    // reach shifts by zero.
    const int dx = NearestShift(movingXs, targetXs, distance).value_or(0);
    const int dy = NearestShift(movingYs, targetYs, distance).value_or(0);
    // For a move, one shift per axis applies to all edges, so the size is kept.
    if (edges == AllEdges) return rect.translated(dx, dy);
    int left = rect.x(), top = rect.y(), newRight = right, newBottom = bottom;
    if (edges & LeftEdge) left += dx;
    if (edges & RightEdge) newRight += dx;
    if (edges & TopEdge) top += dy;
    if (edges & BottomEdge) newBottom += dy;
    // A snap never takes a side below the minimum.
    if (newRight - left < MinimumFrameSidePx || newBottom - top < MinimumFrameSidePx) return rect;
    return QRect(left, top, newRight - left, newBottom - top);
}

QRect ClampedFrame(const QRect& rect, const QRect& virtualDesktop, int edges) {
    // The left and top bounds are the virtual desktop's origin, but never below -32768.
    const int leftmost = std::max(virtualDesktop.x(), SmallestCoordinate);
    const int topmost = std::max(virtualDesktop.y(), SmallestCoordinate);
    QRect kept = rect;
    // In a resize, a side dragged past the desktop's left or top is set back there, which also
    // shortens the width or height. A move is handled only by the position clamp below, so its
    // size is kept.
    if (edges != AllEdges && (edges & LeftEdge) && kept.x() < leftmost) kept.setLeft(leftmost);
    if (edges != AllEdges && (edges & TopEdge) && kept.y() < topmost) kept.setTop(topmost);
    // Size is kept between the minimum and 32767, and the origin between the desktop's origin and
    // 32767. Right and bottom are not limited, so a frame may reach past the desktop's far side.
    // For example, a move to x = -50 on a desktop starting at 0 gives x = 0 with the width
    // unchanged.
    const int width = std::clamp(kept.width(), MinimumFrameSidePx, LargestCoordinate);
    const int height = std::clamp(kept.height(), MinimumFrameSidePx, LargestCoordinate);
    const int left = std::clamp(kept.x(), leftmost, LargestCoordinate);
    const int top = std::clamp(kept.y(), topmost, LargestCoordinate);
    return QRect(left, top, width, height);
}

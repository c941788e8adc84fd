#pragma once

#include <QList>
#include <QRect>

// The arithmetic of placing a frame, in the device pixels the frames are stored in.

// A frame is never smaller than this on either side, as the engine and the editors expect.
constexpr int MinimumFrameSidePx = 180;

// The edges a drag takes along; all four move the whole frame.
enum PlacementEdge : int {
    NoEdge = 0,
    LeftEdge = 1,
    TopEdge = 2,
    RightEdge = 4,
    BottomEdge = 8,
    AllEdges = LeftEdge | TopEdge | RightEdge | BottomEdge,
};

// The start rectangle with the given edges shifted by delta. A side taken below the minimum
// stops there, its opposite edge staying where it was.
QRect DraggedRect(const QRect& start, int edges, const QPoint& delta);

// The rectangle with its moving edges pulled onto the nearest edge of a target (a monitor or
// another frame) when one lies within distance, separately across and down; a move keeps the
// size, a resize moves only its own edges. Touching counts: a frame's right edge snaps onto a
// target's left edge so that they meet without overlapping.
QRect SnappedRect(const QRect& rect, int edges, const QList<QRect>& targets, int distance);

// What is stored after a move or resize: left and top at least those of the virtual desktop,
// each side at least MinimumFrameSidePx, all within the 16-bit coordinates a display has. A
// frame sized from its left or top edge keeps its right or bottom edge; anything else keeps
// its size.
QRect ClampedFrame(const QRect& rect, const QRect& virtualDesktop, int edges = AllEdges);

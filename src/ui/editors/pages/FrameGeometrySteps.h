#pragma once

#include "PlacementGeometry.h"

#include <QList>
#include <QRect>

// The frame editor's position and size buttons: where a click puts a frame against the monitor
// it is on. Every rectangle is in the device pixels the frames are composed in.

// The nine position buttons, in the reading order of their 3 x 3 block.
enum class FrameMove {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};
// The nine size buttons; the centre one makes the frame cover its monitor.
enum class FrameSize {
    TopLeft,
    Top,
    TopRight,
    Left,
    FullScreen,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};

// The monitor a frame is on: the one it overlaps most, else the nearest one; an empty rectangle
// when there is no monitor.
QRect MonitorOf(const QRect& frame, const QList<QRect>& monitors);

// The frame moved against an edge or into the middle of its monitor: the top first, then the
// left against the monitor the frame is on after that. The frame unchanged without monitors.
QRect MovedFrame(FrameMove move, const QRect& frame, const QList<QRect>& monitors);

// The frame sized in eighths of its monitor: each click grows a side by the next eighth, and a
// side that already spans the monitor starts again at one eighth. A side that grows to the left
// or upwards keeps the opposite edge where the monitor allows; the frame stays on its monitor and
// keeps MinimumFrameSidePx, as in the placement view. The frame unchanged without monitors.
QRect SizedFrame(FrameSize size, const QRect& frame, const QList<QRect>& monitors);

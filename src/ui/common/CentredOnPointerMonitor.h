#pragma once

#include <QPoint>
#include <QSize>

// The top-left corner that centres a window of that size (frame included) on the monitor under
// the mouse pointer, or on the primary monitor when the pointer is on none; never left of or
// above that monitor. Logical coordinates, as windows are placed.
QPoint CentredOnPointerMonitor(QSize window);

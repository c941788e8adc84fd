#pragma once

#include <QRect>
#include <QtGlobal>

#include <optional>

namespace platform {

// Where another program's X11 window stands on the screen and how large it is, in the X server's
// pixels, asked on an X connection of its own (the window system's own view of a foreign window
// does not know its size). None without an X display or when there is no such window.
std::optional<QRect> ForeignWindowGeometry(quintptr window);

}  // namespace platform

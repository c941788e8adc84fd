#pragma once

#include "WallpaperPicture.h"

#include <QImage>
#include <QPoint>
#include <QRect>

namespace platform {

// Where the composed picture's tiling starts: the primary monitor's top-left corner, else the
// first monitor's, else (no monitors) the virtual screen's.
QPoint TilingOrigin(const WallpaperPicture& picture);

// What the virtual screen shows in area when the tiled picture is tiled from origin: the pixel
// at virtual (x, y) is the tiled picture's ((x - origin.x) mod width, (y - origin.y) mod height).
// RGB32, area's size; empty when the picture or the area is empty.
QImage UntiledArea(const QImage& tiled, QPoint origin, const QRect& area);

}  // namespace platform

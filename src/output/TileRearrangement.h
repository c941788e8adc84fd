#pragma once

#include <QImage>
#include <QPoint>

// The desktop tiles its wallpaper from the primary monitor's origin, so the composed picture of
// the virtual screen (its top-left corner at (0,0)) is cut in four blocks and put back with the
// primary origin first. virtualOrigin is (|virtual screen left|, |virtual screen top|): the
// primary origin's place in the picture. Blocks whose width or height is 0 are left out. The
// result is 24-bit (RGB888) and as large as the picture; empty for an empty picture or an
// origin outside it.
QImage RearrangeForTiling(const QImage& picture, QPoint virtualOrigin);

#pragma once

#include <QPoint>
#include <QRandomGenerator>
#include <QRect>

// The sizes, angles and offsets of the polaroid and framed modes.

// The edge of the box a photo is rendered into so that, turned by up to half the rotation range
// either way, it still fits its cell: the cell when the range is 0.
int MountedRenderSize(int cell, int rotationRange);

// The border of a framed photo: a fortieth of the render size, at least 1 pixel.
int FramedBorderWidth(int renderSize);

// A photo's angle in degrees: 360 - Round(range / 2) plus a uniform draw below range (range 10
// gives 355 .. 364); 0 when the range is 0.
int MountedRotation(int rotationRange, QRandomGenerator& random);

// The jitter of one photo (strength 0 to 100): dx and dy drawn below A × (columns + 1) and
// A × (rows + 1) with A = Trunc(renderSize / 100 × strength / 4), then each made negative on a
// coin of 1000; four draws in this order. A draw below 0 gives 0.
QPoint JitterOffset(int renderSize, int strength, int columns, int rows, QRandomGenerator& random);

// A photo's square of edge size at topLeft, moved back inside the frame (in window
// coordinates: frame plus virtualOffset): first its right and bottom edges, then its left and
// top, so a photo larger than the frame keeps the frame's top-left corner.
QPoint ClampIntoFrame(QPoint topLeft, int size, const QRect& frame, QPoint virtualOffset);

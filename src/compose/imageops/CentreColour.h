#pragma once

#include <QColor>
#include <QImage>

// The colour, not premultiplied, of the pixel at column (width - 1) div 2, row (height - 1) div 2,
// of an image in any format; an invalid QColor for an empty image.
QColor CentreColour(const QImage& source);

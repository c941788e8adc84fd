#pragma once

#include <QImage>
#include <QSize>

struct ResizeNearestArgs {
    QSize size;  // the exact new size
};

// Nearest-neighbour resampling of a premultiplied ARGB32 image to args.size (other formats are
// converted first): each output pixel copies the source pixel under its centre. The image itself
// when the size is already right; an empty image on failure or an empty size.
QImage ResizeNearest(const QImage& source, const ResizeNearestArgs& args);

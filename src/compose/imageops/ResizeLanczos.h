#pragma once

#include <QImage>
#include <QSize>

struct ResizeLanczosArgs {
    QSize size;  // the exact new size
};

// Lanczos-3 resampling of a premultiplied ARGB32 image to args.size; the image itself when the
// size is already right; an empty image on failure or an empty size.
QImage ResizeLanczos(const QImage& source, const ResizeLanczosArgs& args);

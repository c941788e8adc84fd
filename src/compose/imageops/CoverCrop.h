#pragma once

#include <QImage>
#include <QSize>

struct CoverCropArgs {
    QSize size;  // the exact size of the result
};

// The centred part of the image that covers args.size, scaled to it with ResizeLanczos: the image
// is scaled to the smallest size that covers the box, then the overflowing side is cut evenly.
// An empty image for an empty one or an empty size.
QImage CoverCrop(const QImage& source, const CoverCropArgs& args);

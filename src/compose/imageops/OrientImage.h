#pragma once

#include "ExifOrientation.h"

#include <QImage>

struct OrientImageArgs {
    ExifOrientation orientation = ExifOrientation::Upright;
};

// The picture turned and mirrored as its EXIF orientation says, so that it shows upright;
// exact (no resampling). A 32-bit image (ARGB32, premultiplied or not, or RGB32) keeps its
// format; an empty image stays empty.
QImage OrientImage(const QImage& source, const OrientImageArgs& args);

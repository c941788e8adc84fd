#pragma once

#include <QImage>

struct OpacityArgs {
    int level = 255;  // 0..255
};

// Fades a premultiplied ARGB32 image (other formats are converted first): every pixel's alpha
// becomes max(0, alpha - (255 - level)), its colour channels scaled with it so that the colour
// stays the same. The image itself at level 255; an empty image for an empty one or a level
// outside 0..255.
QImage Opacity(const QImage& source, const OpacityArgs& args);

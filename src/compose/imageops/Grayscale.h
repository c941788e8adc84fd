#pragma once

#include <QImage>

// Each pixel of a premultiplied ARGB32 image (other formats are converted first) turned to its
// luminance with the Rec. 601 weights (0.299 red, 0.587 green, 0.114 blue), keeping its alpha.
// The weights sum to 1, so they apply to premultiplied colours unchanged and grey stays grey. An
// empty image for an empty one.
QImage Grayscale(const QImage& source);

#pragma once

#include <QImage>
#include <QRgb>
#include <QSize>

#include <gtest/gtest.h>

// Premultiplied ARGB32 pictures for the image operation tests.

// Every pixel the same premultiplied value.
QImage SolidImage(QSize size, QRgb premultiplied);

// Soft colour waves, opaque: nothing finer than a few pixels, as in a photo shrunk gently.
QImage SmoothImage(QSize size);

// Seeded noise with sharp edges and every alpha, the hardest case for a filter's overshoot.
QImage NoisyImage(QSize size, bool translucent);

// Black and white pixels in turn, opaque.
QImage Checkerboard(QSize size);

// Each pixel opaque and of its own colour, so that where a pixel went can be told.
QImage NumberedImage(QSize size);

// The premultiplied rule: no colour channel above the pixel's alpha.
::testing::AssertionResult IsPremultiplied(const QImage& image);

// The largest difference of any channel of any pixel within `area` of two images of one size.
int LargestDifference(const QImage& a, const QImage& b, QRect area);

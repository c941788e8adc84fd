#pragma once

#include <QByteArrayView>
#include <QImage>

// A PNG file's bytes decoded by libpng into a premultiplied ARGB32 image at full size: every
// colour type and bit depth (gray and palette expanded, transparency kept as alpha, 16 bits cut
// to 8), interlaced or not. Empty when the file is not a PNG, is cut short or corrupt before the
// last row, or is over the bounds of DecodeLimits.h. Safe on any thread. The plain PNGs most
// files are go to DecodePlainPng, which is quicker; the rest to libpng.
QImage DecodePng(QByteArrayView bytes);

// The same through libpng alone, for any PNG: what DecodePlainPng must agree with.
QImage DecodePngWithLibpng(QByteArrayView bytes);

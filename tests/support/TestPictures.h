#pragma once

#include <QByteArray>

// Real picture files in memory: a square of the given side in one colour, encoded by Qt in the
// format ("JPEG", "PNG", "BMP"); the side also picks the colour, so pictures of different sides
// differ in their bytes too.
QByteArray EncodedPicture(const char* format, int side);

// A 1x1 GIF (Qt reads GIF but does not write it).
extern const QByteArray OnePixelGif;

#pragma once

#include <QByteArrayView>

// Whether a BMP holds all the pixel rows its headers promise, and a GIF its first picture up to
// the block that ends it. Qt's readers take a cut BMP or GIF as good and leave the missing part
// of the picture blank; a file being written is then shown half. True for any other bytes
// (their reader judges them).
bool PictureFileIsWhole(QByteArrayView bytes);

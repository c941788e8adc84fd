#pragma once

#include <QImage>
#include <QString>

// Writes the image as a 24-bit Windows bitmap (bottom-up rows, each padded to four bytes) and
// puts it in place of the file at path in one step: the file is written beside it under a name
// of its own and renamed over it, so a reader never sees half a picture and two writers at once
// leave one whole picture. Streams blocks of rows, without a second copy of the picture (another
// format than RGB888 is converted a band of rows at a time). False when anything fails; the old
// file then stays.
bool WriteBmp24(const QImage& image, const QString& path);

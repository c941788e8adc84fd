/*
 * Brightens a 24-bit picture in place through a 256-entry table built once per call, so each
 * channel byte costs one lookup.
 */
#include "Brighten.h"

#include <algorithm>
#include <array>

void Brighten(QImage& image, int amount) {
    if (amount <= 0 || image.isNull() || image.format() != QImage::Format_RGB888) return;
    std::array<uchar, 256> lifted;
    // With amount 40, value 230 gives 255 and value 10 gives 50.
    for (int value = 0; value < 256; ++value) lifted[value] = uchar(std::min(255, value + amount));
    const qsizetype rowBytes = qsizetype(image.width()) * 3;
    for (int y = 0; y < image.height(); ++y) {
        uchar* row = image.scanLine(y);
        for (qsizetype i = 0; i < rowBytes; ++i) row[i] = lifted[row[i]];
    }
}

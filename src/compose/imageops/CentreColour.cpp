#include "CentreColour.h"

QColor CentreColour(const QImage& source) {
    if (source.isNull()) return {};
    // QImage::pixel() hands premultiplied formats back premultiplied; one pixel in straight ARGB32
    // reads the same for every format.
    const QImage pixel = source.copy((source.width() - 1) / 2, (source.height() - 1) / 2, 1, 1)
                             .convertToFormat(QImage::Format_ARGB32);
    if (pixel.isNull()) return {};
    return QColor::fromRgba(pixel.pixel(0, 0));
}

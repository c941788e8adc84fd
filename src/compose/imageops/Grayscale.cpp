#include "Grayscale.h"

namespace {

// Rec. 601 weights in 1/256 steps; they sum to 256.
constexpr quint32 RedWeight = 77;
constexpr quint32 GreenWeight = 150;
constexpr quint32 BlueWeight = 29;

}  // namespace

QImage Grayscale(const QImage& source) {
    if (source.isNull()) return {};
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};
    const int width = image.width();
    // bits() detaches, so a source shared with the caller stays as it was.
    uchar* const bits = image.bits();
    if (!bits) return {};
    const qsizetype stride = image.bytesPerLine();
    for (int y = 0; y < image.height(); ++y) {
        quint32* line = reinterpret_cast<quint32*>(bits + y * stride);
        for (int x = 0; x < width; ++x) {
            const quint32 pixel = line[x];
            const quint32 grey = (RedWeight * qRed(pixel) + GreenWeight * qGreen(pixel) +
                                  BlueWeight * qBlue(pixel) + 128) >>
                                 8;
            line[x] = (pixel & 0xff000000u) | grey * 0x010101u;
        }
    }
    return image;
}

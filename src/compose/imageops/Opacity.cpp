#include "Opacity.h"

#include <array>

QImage Opacity(const QImage& source, const OpacityArgs& args) {
    if (source.isNull() || args.level < 0 || args.level > 255) return {};
    if (args.level == 255) return source;
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};

    const quint32 drop = 255 - quint32(args.level);
    // For each old alpha, the 16.16 factor that takes its colours to the new alpha. Rounded to
    // the nearest, it still never lifts a colour above the new alpha, as colour <= old alpha.
    std::array<quint32, 256> factors{};
    for (quint32 alpha = drop + 1; alpha < 256; ++alpha)
        factors[alpha] = ((alpha - drop) * 65536u + alpha / 2) / alpha;

    const int width = image.width();
    // bits() detaches, so a source shared with the caller stays as it was.
    uchar* const bits = image.bits();
    if (!bits) return {};
    const qsizetype stride = image.bytesPerLine();
    for (int y = 0; y < image.height(); ++y) {
        quint32* line = reinterpret_cast<quint32*>(bits + y * stride);
        for (int x = 0; x < width; ++x) {
            const quint32 pixel = line[x];
            const quint32 alpha = pixel >> 24;
            if (alpha <= drop) {
                line[x] = 0;
                continue;
            }
            const quint32 factor = factors[alpha];
            const quint32 red = (qRed(pixel) * factor + 0x8000) >> 16;
            const quint32 green = (qGreen(pixel) * factor + 0x8000) >> 16;
            const quint32 blue = (qBlue(pixel) * factor + 0x8000) >> 16;
            line[x] = (alpha - drop) << 24 | red << 16 | green << 8 | blue;
        }
    }
    return image;
}

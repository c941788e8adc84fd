#include "BmpWriter.h"

#include "QuickSaveFile.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

constexpr int FileHeaderBytes = 14;
constexpr int InfoHeaderBytes = 40;
constexpr int PixelsPerMetre = 3780;     // 96 dots per inch
constexpr quint32 BlockBytes = 1 << 20;  // rows written with one call

template <class T>
void Put(QByteArray& bytes, int offset, T value) {
    qToLittleEndian(value, bytes.data() + offset);
}

QByteArray Headers(int width, int height, quint32 rowBytes) {
    QByteArray headers(FileHeaderBytes + InfoHeaderBytes, '\0');
    const quint32 pixelBytes = rowBytes * quint32(height);
    headers[0] = 'B';
    headers[1] = 'M';
    Put<quint32>(headers, 2, FileHeaderBytes + InfoHeaderBytes + pixelBytes);
    Put<quint32>(headers, 10, FileHeaderBytes + InfoHeaderBytes);
    Put<quint32>(headers, 14, InfoHeaderBytes);
    Put<qint32>(headers, 18, width);
    Put<qint32>(headers, 22, height);  // positive: the rows go bottom-up
    Put<quint16>(headers, 26, 1);      // planes
    Put<quint16>(headers, 28, 24);     // bits per pixel
    Put<quint32>(headers, 30, 0);      // no compression
    Put<quint32>(headers, 34, pixelBytes);
    Put<qint32>(headers, 38, PixelsPerMetre);
    Put<qint32>(headers, 42, PixelsPerMetre);
    return headers;
}

// RGB in memory, BGR in the file.
void RgbToBgr(const uchar* from, uchar* to, int pixels) {
    for (int x = 0; x < pixels; ++x, from += 3, to += 3) {
        const uchar red = from[0], green = from[1], blue = from[2];
        to[0] = blue;
        to[1] = green;
        to[2] = red;
    }
}

bool IsOpaque(const QRgb* pixels, int count) {
    QRgb alphas = 0xFF000000u;
    for (int x = 0; x < count; ++x) alphas &= pixels[x];
    return alphas == 0xFF000000u;
}

// Opaque 32-bit pixels, premultiplied or not: their colour as it stands. On a little-endian
// machine the three bytes are a pixel's first three in memory already: four pixels go out as 12
// bytes in two stores.
void OpaqueToBgr(const QRgb* from, uchar* to, int pixels) {
    int x = 0;
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        constexpr quint64 Colour = 0xFFFFFF;
        for (; x + 4 <= pixels; x += 4, to += 12) {
            const quint64 first =
                (from[x] & Colour) | (from[x + 1] & Colour) << 24 | quint64(from[x + 2]) << 48;
            const quint32 rest = quint32((from[x + 2] >> 16) & 0xFF) | from[x + 3] << 8;
            std::memcpy(to, &first, sizeof first);
            std::memcpy(to + 8, &rest, sizeof rest);
        }
    }
    for (; x < pixels; ++x, to += 3) {
        to[0] = uchar(qBlue(from[x]));
        to[1] = uchar(qGreen(from[x]));
        to[2] = uchar(qRed(from[x]));
    }
}

// One row of the picture as the file holds it. The common formats are turned by hand; Qt
// converts the rest (and translucent rows), a row at a time, never as a second picture.
bool PutRow(const QImage& image, int y, uchar* to) {
    const int width = image.width();
    const uchar* from = image.constScanLine(y);
    const auto* pixels = reinterpret_cast<const QRgb*>(from);
    switch (image.format()) {
        case QImage::Format_RGB888:
            RgbToBgr(from, to, width);
            return true;
        case QImage::Format_RGB32:
            OpaqueToBgr(pixels, to, width);
            return true;
        case QImage::Format_ARGB32:
        case QImage::Format_ARGB32_Premultiplied:
            if (IsOpaque(pixels, width)) {
                OpaqueToBgr(pixels, to, width);
                return true;
            }
            break;
        default:
            break;
    }
    const QImage row = QImage(from, width, 1, image.bytesPerLine(), image.format())
                           .convertToFormat(QImage::Format_BGR888);
    if (row.isNull()) return false;
    std::memcpy(to, row.constScanLine(0), std::size_t(width) * 3);
    return true;
}

}  // namespace

bool WriteBmp24(const QImage& image, const QString& path) {
    if (image.isNull() || !QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    const int width = image.width(), height = image.height();
    const quint32 rowBytes = (quint32(width) * 3 + 3) & ~3u;

    // Made again every cycle, so it is not worth a wait for the disk.
    platform::QuickSaveFile saved(path);
    if (!saved.Open()) return false;
    saved.Reserve(FileHeaderBytes + InfoHeaderBytes + qint64(rowBytes) * height);
    QFile& file = saved.Device();
    if (file.write(Headers(width, height, rowBytes)) != FileHeaderBytes + InfoHeaderBytes)
        return false;
    const int blockRows = std::max(1, int(BlockBytes / rowBytes));
    QByteArray block(qsizetype(rowBytes) * blockRows, '\0');  // the padding stays zero
    for (int last = height - 1; last >= 0; last -= blockRows) {
        const int rows = std::min(blockRows, last + 1);
        auto* to = reinterpret_cast<uchar*>(block.data());
        for (int i = 0; i < rows; ++i, to += rowBytes)
            if (!PutRow(image, last - i, to)) return false;
        const qint64 bytes = qint64(rowBytes) * rows;
        if (file.write(block.constData(), bytes) != bytes) return false;
    }
    return saved.Commit();
}

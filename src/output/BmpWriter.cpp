#include "BmpWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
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

}  // namespace

bool WriteBmp24(const QImage& image, const QString& path) {
    if (image.isNull() || !QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    const int width = image.width(), height = image.height();
    const quint32 rowBytes = (quint32(width) * 3 + 3) & ~3u;
    const bool rgb = image.format() == QImage::Format_RGB888;

    QSaveFile file(path);
    // The rows go out in blocks of their own, so Qt's write buffer would only add a copy.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    if (file.write(Headers(width, height, rowBytes)) != FileHeaderBytes + InfoHeaderBytes)
        return false;
    const int blockRows = std::max(1, int(BlockBytes / rowBytes));
    QByteArray block(qsizetype(rowBytes) * blockRows, '\0');  // the padding stays zero
    for (int last = height - 1; last >= 0; last -= blockRows) {
        const int rows = std::min(blockRows, last + 1);
        // Other formats are converted a band of rows at a time, never as a whole second picture.
        QImage band;
        if (!rgb) {
            const int first = last - rows + 1;
            band = QImage(image.constScanLine(first), width, rows, image.bytesPerLine(),
                          image.format())
                       .convertToFormat(QImage::Format_BGR888);
            if (band.isNull()) return false;
        }
        auto* to = reinterpret_cast<uchar*>(block.data());
        for (int i = 0; i < rows; ++i, to += rowBytes) {
            if (rgb)
                RgbToBgr(image.constScanLine(last - i), to, width);
            else
                std::memcpy(to, band.constScanLine(rows - 1 - i), std::size_t(width) * 3);
        }
        const qint64 bytes = qint64(rowBytes) * rows;
        if (file.write(block.constData(), bytes) != bytes) return false;
    }
    return file.commit();
}

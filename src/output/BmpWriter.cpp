#include "BmpWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

namespace {

constexpr int FileHeaderBytes = 14;
constexpr int InfoHeaderBytes = 40;
constexpr int PixelsPerMetre = 3780;  // 96 dots per inch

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

}  // namespace

bool WriteBmp24(const QImage& image, const QString& path) {
    if (image.isNull()) return false;
    const QImage rgb = image.format() == QImage::Format_RGB888
                           ? image
                           : image.convertToFormat(QImage::Format_RGB888);
    if (rgb.isNull() || !QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    const int width = rgb.width(), height = rgb.height();
    const quint32 rowBytes = (quint32(width) * 3 + 3) & ~3u;

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(Headers(width, height, rowBytes)) != FileHeaderBytes + InfoHeaderBytes)
        return false;
    QByteArray row(qsizetype(rowBytes), '\0');
    for (int y = height - 1; y >= 0; --y) {
        const uchar* from = rgb.constScanLine(y);
        auto* to = reinterpret_cast<uchar*>(row.data());
        for (int x = 0; x < width; ++x, from += 3, to += 3) {  // RGB in memory, BGR in the file
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
        }
        if (file.write(row) != row.size()) return false;
    }
    return file.commit();
}

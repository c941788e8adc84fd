#include "LoadImage.h"

#include "CentredSquare.h"
#include "DecodeJpeg.h"
#include "DecodeLimits.h"
#include "DecodePng.h"
#include "PictureFileIsWhole.h"
#include "ResizeLanczos.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

QByteArray ReadPictureFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxPictureFileBytes) return {};
    // Read at the size the file has: readAll() grows its buffer past the size to find the end, a
    // copy and twice the memory for a large PNG.
    QByteArray bytes(file.size(), Qt::Uninitialized);
    const qint64 read = file.read(bytes.data(), bytes.size());
    if (read < 0) return {};
    bytes.truncate(read);
    return bytes;
}

// Qt's reader, told the format by the extension; the first frame of an animation.
QImage DecodeWithQt(const QByteArray& bytes, const QString& extension) {
    if (!PictureFileIsWhole(bytes)) return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, extension.toLatin1());
    QImage image;
    if (!reader.read(&image)) return {};
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The picture as args asks, but for the centred square; anything but a JPEG.
QImage LoadWholeImage(const QByteArray& bytes, const QString& extension,
                      const LoadImageArgs& args) {
    const QImage image =
        extension == QLatin1String("png") ? DecodePng(bytes) : DecodeWithQt(bytes, extension);
    if (image.isNull() || args.decoderScaleOnly) return image;
    return ResizeLanczos(image, {LimitedSize(image.size(), args.limit)});
}

}  // namespace

QImage LoadImage(const QString& path, const LoadImageArgs& args) {
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg")) {
        // At its DCT scale the decoder cuts the square itself, from the blocks that cover it.
        const bool square = args.centredSquare && args.decoderScaleOnly;
        const QImage image = DecodeJpegFile(path, {args.limit, args.decoderScaleOnly, square});
        return args.centredSquare && !square ? CentredSquareView(image) : image;
    }
    const QByteArray bytes = ReadPictureFile(path);
    if (bytes.isEmpty()) return {};
    const QImage image = LoadWholeImage(bytes, extension, args);
    return args.centredSquare ? CentredSquareView(image) : image;
}

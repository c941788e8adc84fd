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
    return file.readAll();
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

// The picture as args asks, but for the centred square.
QImage LoadWholeImage(const QByteArray& bytes, const QString& extension,
                      const LoadImageArgs& args) {
    if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg"))
        return DecodeJpeg(bytes, {args.limit, args.decoderScaleOnly});
    const QImage image =
        extension == QLatin1String("png") ? DecodePng(bytes) : DecodeWithQt(bytes, extension);
    if (image.isNull() || args.decoderScaleOnly) return image;
    return ResizeLanczos(image, {LimitedSize(image.size(), args.limit)});
}

}  // namespace

QImage LoadImage(const QString& path, const LoadImageArgs& args) {
    const QByteArray bytes = ReadPictureFile(path);
    if (bytes.isEmpty()) return {};
    const QString extension = QFileInfo(path).suffix().toLower();
    const bool jpeg = extension == QLatin1String("jpg") || extension == QLatin1String("jpeg");
    if (jpeg && args.centredSquare && args.decoderScaleOnly)
        return DecodeJpeg(bytes, {args.limit, true, true});
    const QImage image = LoadWholeImage(bytes, extension, args);
    return args.centredSquare ? CentredSquareView(image) : image;
}

#include "ImageFormat.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace {

QByteArray Encoded(const char* format) {
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

// A 1x1 GIF (Qt reads GIF but does not write it).
const QByteArray OnePixelGif = QByteArray::fromHex(
    "474946383961010001008000000000"
    "00ffffff21f90401000000002c00000000010001000002024401003b");

QByteArray Padded(QByteArray head, qsizetype size) {
    head.append(size - head.size(), '\x5a');
    return head;
}

}  // namespace

TEST(ImageFormat, ExtensionFromTheLeadingBytes) {
    const std::vector<std::pair<QByteArray, QString>> cases = {
        {QByteArray::fromHex("ffd8ffe000104a46"), ""},  // exactly 8 bytes: too short
        {Padded(QByteArray::fromHex("ffd8"), 9), ".jpg"},
        {Padded(QByteArray::fromHex("89504e470d0a1a0a"), 9), ".png"},
        {Padded(QByteArray::fromHex("89504e470d0a1a0b"), 16), ""},
        {Padded("GIF89a", 9), ".gif"},
        {Padded("GIF87a", 9), ".gif"},
        {Padded("BM", 9), ".bmp"},
        {Padded("RIFF\x10\0\0\0WEBP", 16), ""},
        {Padded(QByteArray::fromHex("ffd9"), 16), ""},
        {Padded("bm", 16), ""},
        {QByteArray(), ""},
    };
    for (const auto& [bytes, extension] : cases)
        EXPECT_EQ(SniffImageExtension(bytes), extension) << bytes.toHex().toStdString();
}

TEST(ImageFormat, DecodableCheckNeedsARealPictureOfThatKind) {
    QByteArray pngAsBitmap = Encoded("PNG");
    pngAsBitmap.replace(0, 2, "BM");
    struct Case {
        QByteArray bytes;
        QString bySignature, whenDecodable;
    };
    const std::vector<Case> cases = {
        {Encoded("JPEG"), ".jpg", ".jpg"},
        {Encoded("PNG"), ".png", ".png"},
        {Encoded("BMP"), ".bmp", ".bmp"},
        {OnePixelGif, ".gif", ".gif"},
        {Padded(QByteArray::fromHex("ffd8"), 64), ".jpg", ""},
        {Padded(QByteArray::fromHex("89504e470d0a1a0a"), 64), ".png", ""},
        {Padded("GIF89a", 64), ".gif", ""},
        {pngAsBitmap, ".bmp", ""},
        {Encoded("PNG").left(40), ".png", ""},  // cut off before the pixels
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SniffImageExtension(c.bytes, ImageCheck::SignatureOnly), c.bySignature)
            << c.bytes.left(16).toHex().toStdString();
        EXPECT_EQ(SniffImageExtension(c.bytes, ImageCheck::Decodable), c.whenDecodable)
            << c.bytes.left(16).toHex().toStdString();
    }
}

/*
 * Builds pictures for tests in memory: a square of one colour that Qt encodes in the requested
 * format, and a fixed one-pixel GIF.
 */
#include "TestPictures.h"

#include <QBuffer>
#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

QByteArray EncodedPicture(const char* format, int side) {
    QImage image(side, side, QImage::Format_RGB32);
    // The hue is side×17 mod 360, so side 8 gives 136 and side 9 gives 153, and two sizes also
    // differ in colour.
    image.fill(QColor::fromHsv(side * 17 % 360, 200, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

const QByteArray OnePixelGif = QByteArray::fromHex(
    "474946383961010001008000000000"
    "00ffffff21f90401000000002c00000000010001000002024401003b");

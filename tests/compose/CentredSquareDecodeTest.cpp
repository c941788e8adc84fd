#include "TestImageFiles.h"
#include "imageops/CentredSquare.h"
#include "imageops/LoadImage.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A picture of fine detail in every channel, so that a block decoded differently, a pixel
// shifted, turned or mirrored, or chroma smoothed across another neighbour shows.
QImage DetailedPicture(const QSize& size) {
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const unsigned hash = unsigned(x) * 2654435761u ^ unsigned(y) * 40503u;
            picture.setPixel(x, y,
                             qRgb(int((x * 7 + y) & 0xFF), int(hash >> 24),
                                  int((y * 5 + (hash & 0x3F)) & 0xFF)));
        }
    return picture;
}

QString Write(const QTemporaryDir& folder, const QByteArray& bytes) {
    const QString path = folder.filePath(QStringLiteral("photo.jpg"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    EXPECT_EQ(file.write(bytes), bytes.size());
    return path;
}

// Whether the two images hold the same pixels, byte for byte.
bool SamePixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.format() != b.format()) return false;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), size_t(a.width()) * 4) != 0)
            return false;
    return true;
}

enum class Encoding { Colour, Progressive, Gray, Cmyk };

QByteArray Encode(const QSize& size, Encoding encoding) {
    switch (encoding) {
        case Encoding::Colour:
            return EncodeWithQt(DetailedPicture(size), "JPEG");
        case Encoding::Progressive:
            return EncodeWithQt(DetailedPicture(size), "JPEG", true);
        case Encoding::Gray:
            return EncodeWithQt(DetailedPicture(size).convertToFormat(QImage::Format_Grayscale8),
                                "JPEG");
        case Encoding::Cmyk:
            return CmykJpeg(size);
    }
    return {};
}

struct SquareCase {
    const char* name;
    QSize stored;
    Encoding encoding;
    int coverSide;  // 0: no limit, so decoded at full scale with smoothed chroma
};

}  // namespace

// The centred square decoded alone is, pixel for pixel, the centred square cut from the whole
// decode, in every orientation: the crop is made in the upright picture and found in the stored
// one, where an odd overflow falls on the other side when the orientation mirrors that axis.
TEST(CentredSquareDecode, IsTheSquareCutFromTheWholeDecode) {
    const SquareCase cases[] = {
        {"wide, full scale", {641, 203}, Encoding::Colour, 0},
        {"tall, full scale", {203, 641}, Encoding::Colour, 0},
        {"wide, DCT scale", {1283, 611}, Encoding::Colour, 150},
        {"tall, DCT scale", {611, 1283}, Encoding::Colour, 150},
        {"wide, eighth scale", {1283, 611}, Encoding::Colour, 40},
        {"progressive tall", {203, 641}, Encoding::Progressive, 100},
        {"progressive wide, full scale", {641, 203}, Encoding::Progressive, 0},
        {"gray", {641, 203}, Encoding::Gray, 60},
        {"CMYK", {203, 641}, Encoding::Cmyk, 0},
        {"square", {257, 257}, Encoding::Colour, 100},
        {"thin", {900, 9}, Encoding::Colour, 0},
    };
    QTemporaryDir folder;
    for (const SquareCase& c : cases) {
        const QByteArray jpeg = Encode(c.stored, c.encoding);
        for (int orientation = 1; orientation <= 8; ++orientation) {
            SCOPED_TRACE(testing::Message() << c.name << ", orientation " << orientation);
            const QString path =
                Write(folder, WithApp1(jpeg, OrientationPayload(false, orientation)));
            const SizeLimit limit{c.coverSide, SizeLimitMode::Cover};
            const QImage whole = LoadImage(path, {limit, true});
            ASSERT_FALSE(whole.isNull());
            const QImage square = LoadImage(path, {limit, true, true});
            const int edge = std::min(whole.width(), whole.height());
            ASSERT_EQ(square.size(), QSize(edge, edge));
            EXPECT_TRUE(SamePixels(square, whole.copy(CentredSquareRect(whole.size()))));
        }
    }
}

// Without the DCT scale the square is cut from the resized picture; other formats are cut whole.
TEST(CentredSquareDecode, OtherPicturesAreCutAfterTheirUsualLoad) {
    QTemporaryDir folder;
    const QImage picture = DetailedPicture({301, 120});
    struct Case {
        const char* fileName;
        QByteArray bytes;
        bool decoderScaleOnly;
    } const cases[] = {
        {"photo.jpg", EncodeWithQt(picture, "JPEG"), false},
        {"photo.png", EncodeWithQt(picture, "PNG"), true},
        {"photo.png", EncodeWithQt(picture, "PNG"), false},
        {"photo.bmp", EncodeWithQt(picture, "BMP"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fileName << ", scale only " << c.decoderScaleOnly);
        const QString path = folder.filePath(QString::fromLatin1(c.fileName));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        const SizeLimit limit{50, SizeLimitMode::Cover};
        const QImage whole = LoadImage(path, {limit, c.decoderScaleOnly});
        const QImage square = LoadImage(path, {limit, c.decoderScaleOnly, true});
        ASSERT_FALSE(whole.isNull());
        const int edge = std::min(whole.width(), whole.height());
        ASSERT_EQ(square.size(), QSize(edge, edge));
        EXPECT_TRUE(SamePixels(square, whole.copy(CentredSquareRect(whole.size()))));
    }
}

TEST(CentredSquareDecode, TheSquareIsCentredWithTheOddPixelAtTheEnd) {
    const struct {
        QSize size;
        QRect square;
    } cases[] = {
        {{10, 4}, {3, 0, 4, 4}}, {{11, 4}, {3, 0, 4, 4}}, {{4, 11}, {0, 3, 4, 4}},
        {{5, 5}, {0, 0, 5, 5}},  {{0, 7}, {0, 3, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(CentredSquareRect(c.size), c.square) << c.size.width();
}

#include "BmpWriter.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Every pixel different, so a swapped channel or row shows.
QImage Pattern(int width, int height, int seed) {
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7 + seed) & 255, (y * 13 + seed) & 255, (x + y) & 255));
    return image;
}

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST(BmpWriter, WritesA24BitBitmapThatReadsBackPixelForPixel) {
    QTemporaryDir folder;
    for (const QSize size : {QSize(1, 1), QSize(3, 2), QSize(4, 4), QSize(33, 7)}) {
        SCOPED_TRACE(size.width());
        const QString path = folder.filePath("background.bmp");
        const QImage picture = Pattern(size.width(), size.height(), size.width());
        ASSERT_TRUE(WriteBmp24(picture, path));

        const QByteArray bytes = Bytes(path);
        const int rowBytes = (size.width() * 3 + 3) / 4 * 4;
        ASSERT_EQ(bytes.size(), 54 + rowBytes * size.height());
        EXPECT_EQ(bytes.left(2), "BM");
        EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 2), quint32(bytes.size()));
        EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 28), 24);
        EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + 22), size.height());

        QImageReader reader(path, "bmp");
        const QImage back = reader.read().convertToFormat(QImage::Format_RGB888);
        ASSERT_EQ(back.size(), size);
        EXPECT_EQ(back, picture);
    }
}

// A large picture goes out in several blocks of rows; a picture of another format is converted a
// band at a time. Either way it reads back whole, in order.
TEST(BmpWriter, LargePicturesOfEveryFormatReadBackPixelForPixel) {
    QTemporaryDir folder;
    const QImage pattern = Pattern(701, 801, 5);
    for (const QImage::Format format :
         {QImage::Format_RGB888, QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        SCOPED_TRACE(int(format));
        const QString path = folder.filePath("large.bmp");
        ASSERT_TRUE(WriteBmp24(pattern.convertToFormat(format), path));
        QImageReader reader(path, "bmp");
        EXPECT_EQ(reader.read().convertToFormat(QImage::Format_RGB888), pattern);
    }
}

// Rows with translucent pixels (here every other band of rows) and formats without a way of
// their own are written as Qt converts them to RGB.
TEST(BmpWriter, TranslucentRowsAndOtherFormatsAreWrittenAsQtConvertsThem) {
    QTemporaryDir folder;
    QImage translucent(97, 40, QImage::Format_ARGB32);
    for (int y = 0; y < translucent.height(); ++y)
        for (int x = 0; x < translucent.width(); ++x)
            translucent.setPixel(x, y, qRgba(x * 2, y * 6, (x + y) & 255, (y / 5) % 2 ? 255 : x));
    for (const QImage& picture :
         {translucent, translucent.convertToFormat(QImage::Format_ARGB32_Premultiplied),
          Pattern(50, 30, 3).convertToFormat(QImage::Format_RGB16)}) {
        SCOPED_TRACE(int(picture.format()));
        const QString path = folder.filePath("translucent.bmp");
        ASSERT_TRUE(WriteBmp24(picture, path));
        QImageReader reader(path, "bmp");
        EXPECT_EQ(reader.read().convertToFormat(QImage::Format_RGB888),
                  picture.convertToFormat(QImage::Format_RGB888));
    }
}

TEST(BmpWriter, AFailedWriteKeepsTheOldFile) {
    QTemporaryDir folder;
    const QString path = folder.filePath("background.bmp");
    ASSERT_TRUE(WriteBmp24(Pattern(8, 8, 1), path));
    const QByteArray before = Bytes(path);
    EXPECT_FALSE(WriteBmp24(QImage(), path));
    // A folder where the file's folder should be: nothing can be written there.
    EXPECT_FALSE(WriteBmp24(Pattern(8, 8, 2), folder.filePath("background.bmp/inside.bmp")));
    EXPECT_EQ(Bytes(path), before);
}

// Two cycles finishing close together write the same file at once: a reader sees one whole
// picture or the other, never a mix or half a file.
TEST(BmpWriter, OverlappingWritersLeaveOneWholePicture) {
    QTemporaryDir folder;
    const QString path = folder.filePath("background.bmp");
    const QImage first = Pattern(640, 360, 1), second = Pattern(640, 360, 99);
    ASSERT_TRUE(WriteBmp24(first, path));
    std::atomic<bool> done = false;
    auto writer = [&](const QImage& picture) {
        for (int i = 0; i < 15; ++i) EXPECT_TRUE(WriteBmp24(picture, path));
    };
    std::thread a(writer, first), b(writer, second);
    std::thread reader([&] {
        while (!done) {
            const QImage seen =
                QImage::fromData(Bytes(path), "BMP").convertToFormat(QImage::Format_RGB888);
            ASSERT_TRUE(seen == first || seen == second) << "a torn picture";
        }
    });
    a.join();
    b.join();
    done = true;
    reader.join();
    const QImage last = QImage(path).convertToFormat(QImage::Format_RGB888);
    EXPECT_TRUE(last == first || last == second);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"background.bmp"})
        << "no temporary file left behind";
}

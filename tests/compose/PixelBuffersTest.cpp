// The buffers of decoded pictures: handed out again once their picture is gone, never while a
// copy of it lives, and kept within their bound.
#include "PixelBuffers.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <thread>

namespace {

constexpr std::size_t MiB = std::size_t(1) << 20;

// An ARGB32 picture of exactly `mebibytes` MiB.
QImage PictureOf(int mebibytes) {
    return PooledImage(QSize(1024, 256 * mebibytes), QImage::Format_ARGB32_Premultiplied);
}

class PixelBuffersTest : public testing::Test {
protected:
    void SetUp() override { ReleaseIdlePixelBuffers(); }
    void TearDown() override { ReleaseIdlePixelBuffers(); }
};

}  // namespace

TEST_F(PixelBuffersTest, ABufferIsHandedOutAgainOnlyOnceEveryCopyOfItsPictureIsGone) {
    QImage first = PictureOf(2);
    ASSERT_FALSE(first.isNull());
    first.fill(Qt::red);
    const uchar* buffer = first.constBits();
    QImage copy = first;
    first = QImage();
    EXPECT_EQ(IdlePixelBufferBytes(), 0u);
    const QImage meanwhile = PictureOf(2);
    EXPECT_NE(meanwhile.constBits(), buffer);
    EXPECT_EQ(copy.pixel(5, 5), QColor(Qt::red).rgb());

    copy = QImage();
    EXPECT_EQ(IdlePixelBufferBytes(), 2 * MiB);
    const QImage again = PictureOf(2);
    EXPECT_EQ(again.constBits(), buffer);
    EXPECT_EQ(IdlePixelBufferBytes(), 0u);
}

TEST_F(PixelBuffersTest, APictureOnABufferBehavesAsAnyPicture) {
    QImage picture = PictureOf(1);
    picture.fill(Qt::white);
    const QImage shared = picture;
    {
        QPainter painter(&picture);  // the painted one leaves its copy as it was
        painter.fillRect(0, 0, 10, 10, Qt::blue);
    }
    EXPECT_EQ(picture.pixel(1, 1), QColor(Qt::blue).rgb());
    EXPECT_EQ(shared.pixel(1, 1), QColor(Qt::white).rgb());
    const QImage converted = shared.convertToFormat(QImage::Format_RGB888);
    EXPECT_EQ(converted.pixel(1, 1), QColor(Qt::white).rgb());
    EXPECT_EQ(picture.bytesPerLine(), 4 * picture.width());
    EXPECT_TRUE(PooledImage(QSize(0, 10), QImage::Format_ARGB32).isNull());
}

TEST_F(PixelBuffersTest, ABufferComesBackFromAnotherThreadAndTheWaitingOnesStayBounded) {
    QImage picture = PictureOf(4);
    std::thread([moved = std::move(picture)]() mutable { moved = QImage(); }).join();
    EXPECT_EQ(IdlePixelBufferBytes(), 4 * MiB);

    // A small request does not tie up a large buffer; a small buffer is not kept at all.
    const QImage small = PooledImage(QSize(256, 256), QImage::Format_ARGB32);
    EXPECT_EQ(IdlePixelBufferBytes(), 4 * MiB);
    {
        const PooledBytes work(512 * 1024);
        ASSERT_NE(work.Data(), nullptr);
    }
    EXPECT_EQ(IdlePixelBufferBytes(), 4 * MiB);

    // Ten pictures of 4 MiB given back: only the latest that fit in 16 MiB wait.
    std::vector<QImage> many;
    for (int i = 0; i < 10; ++i) many.push_back(PictureOf(4));
    many.clear();
    EXPECT_EQ(IdlePixelBufferBytes(), 16 * MiB);
    ReleaseIdlePixelBuffers();
    EXPECT_EQ(IdlePixelBufferBytes(), 0u);
}

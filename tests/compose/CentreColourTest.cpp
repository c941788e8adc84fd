/*
 * Checks that CentreColour returns the straight, not premultiplied, colour of the pixel at index
 * (n - 1) / 2 on each axis. For an empty image it returns an invalid colour.
 */
#include "CentreColour.h"

#include "ImageSamples.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <vector>

TEST(CentreColour, PicksTheMiddlePixelRoundingDown) {
    struct Case {
        QSize size;
        QPoint expected;
    };
    // For even sides the middle rounds down to the lower index. For example, 4 × 3 gives x = (4 -
    // 1) / 2 = 1 and y = 1, and 7 × 8 gives (3, 3).
    const std::vector<Case> cases = {
        {QSize(1, 1), QPoint(0, 0)}, {QSize(2, 2), QPoint(0, 0)}, {QSize(3, 3), QPoint(1, 1)},
        {QSize(4, 3), QPoint(1, 1)}, {QSize(5, 2), QPoint(2, 0)}, {QSize(1, 6), QPoint(0, 2)},
        {QSize(7, 8), QPoint(3, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height());
        const QImage picture = NumberedImage(c.size);
        EXPECT_EQ(CentreColour(picture), QColor::fromRgb(picture.pixel(c.expected)));
    }
}

TEST(CentreColour, GivesTheColourNotItsPremultipliedValue) {
    // Premultiplying then un-premultiplying at alpha 128 can lose a step in each channel, so each
    // channel is checked within 1.
    const QColor colour =
        CentreColour(SolidImage(QSize(3, 3), qPremultiply(qRgba(240, 120, 60, 128))));
    ASSERT_TRUE(colour.isValid());
    EXPECT_EQ(colour.alpha(), 128);
    EXPECT_NEAR(colour.red(), 240, 1);
    EXPECT_NEAR(colour.green(), 120, 1);
    EXPECT_NEAR(colour.blue(), 60, 1);

    // An image already in straight ARGB32 needs no conversion, so the colour must match exactly.
    QImage straight(QSize(3, 3), QImage::Format_ARGB32);
    straight.fill(qRgba(240, 120, 60, 128));
    EXPECT_EQ(CentreColour(straight), QColor(240, 120, 60, 128));
}

TEST(CentreColour, NoColourForAnEmptyImage) {
    EXPECT_FALSE(CentreColour(QImage()).isValid());
}

/*
 * Checks nearest-neighbour resizing: along each axis an output pixel copies the source pixel under
 * its centre, a picture already of the target size comes back as the same shared image, and
 * resizing both axes at once copies translucent pixels unchanged.
 */
#include "ResizeNearest.h"

#include "ImageSamples.h"

#include <QImage>

#include <gtest/gtest.h>

#include <vector>

TEST(ResizeNearest, EachPixelCopiesTheSourcePixelUnderItsCentre) {
    // Along one axis: which source pixel each output pixel shows.
    struct Case {
        int from, to;
        std::vector<int> picked;
    };
    const std::vector<Case> cases = {
        {2, 4, {0, 0, 1, 1}},    {4, 2, {1, 3}}, {3, 2, {0, 2}},    {5, 3, {0, 2, 4}},
        {2, 5, {0, 0, 1, 1, 1}}, {7, 1, {3}},    {1, 3, {0, 0, 0}},
    };
    const QImage across = NumberedImage(QSize(7, 1));
    const QImage down = NumberedImage(QSize(1, 7));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        // Copying the first pixels of the numbered strip gives every source pixel a distinct
        // value; the other axis of 2 also checks stretching from 1.
        const QImage wide = ResizeNearest(across.copy(0, 0, c.from, 1), {QSize(c.to, 2)});
        const QImage tall = ResizeNearest(down.copy(0, 0, 1, c.from), {QSize(2, c.to)});
        ASSERT_EQ(wide.size(), QSize(c.to, 2));
        ASSERT_EQ(tall.size(), QSize(2, c.to));
        for (int i = 0; i < c.to; ++i) {
            for (int j = 0; j < 2; ++j) {
                EXPECT_EQ(wide.pixel(i, j), across.pixel(c.picked[i], 0)) << i;
                EXPECT_EQ(tall.pixel(j, i), down.pixel(0, c.picked[i])) << i;
            }
        }
    }
}

TEST(ResizeNearest, TheRightSizeAlreadyGivesThePictureItself) {
    const QImage picture = NoisyImage(QSize(31, 17), true);
    const QImage result = ResizeNearest(picture, {picture.size()});
    EXPECT_EQ(result, picture);
    EXPECT_EQ(result.cacheKey(), picture.cacheKey());
}

TEST(ResizeNearest, BothAxesAtOnceCopyTranslucentPixelsUnchanged) {
    const QImage picture = NoisyImage(QSize(5, 3), true);
    const QImage result = ResizeNearest(picture, {QSize(3, 2)});
    ASSERT_EQ(result.size(), QSize(3, 2));
    // For 5 to 3 the centres map to 0.83, 2.5 and 4.17, giving columns 0, 2 and 4; for 3 to 2 they
    // map to 0.75 and 2.25, giving rows 0 and 2.
    const int columns[] = {0, 2, 4};
    const int rows[] = {0, 2};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(result.pixel(x, y), picture.pixel(columns[x], rows[y])) << x << "," << y;
}

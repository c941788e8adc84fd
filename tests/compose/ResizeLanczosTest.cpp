/*
 * Checks the Lanczos resize against properties any sound resampler must keep, using the sample
 * pictures from ImageSamples.h. A solid colour must come out bit for bit, a gradient must not
 * reverse, and halving a smooth picture must match plain 2x2 averages. A checkerboard must blur to
 * mid grey, each axis must scale on its own, and a lone bright pixel must land where its centre
 * maps. ResizeLanczos is called with a brace of options holding the target size and, in the last
 * test, the instruction set, whose two paths must agree exactly.
 */
#include "ResizeLanczos.h"

#include "ImageSamples.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

TEST(ResizeLanczos, ASolidPictureStaysExactlyTheSameColour) {
    struct Case {
        QSize from, to;
        QRgb colour;
    };
    // Premultiplied so that the value is a valid pixel of a premultiplied image; alpha 128 checks
    // that translucent solids come through exactly too.
    const QRgb halfTransparentOrange = qPremultiply(qRgba(255, 140, 20, 128));
    // The cases enlarge, shrink hard, change the aspect ratio, grow a single pixel, collapse to a
    // single pixel, and squeeze 4000 columns into 3, so that each output pixel gathers from many
    // sources.
    const std::vector<Case> cases = {
        {QSize(37, 23), QSize(101, 77), qRgb(255, 255, 255)},
        {QSize(400, 300), QSize(33, 19), qRgb(0, 0, 0)},
        {QSize(400, 300), QSize(33, 19), halfTransparentOrange},
        {QSize(64, 64), QSize(200, 16), qRgb(10, 200, 128)},
        {QSize(64, 64), QSize(7, 300), halfTransparentOrange},
        {QSize(1, 1), QSize(9, 5), qRgb(77, 1, 254)},
        {QSize(5, 5), QSize(1, 1), qRgb(77, 1, 254)},
        {QSize(4000, 3), QSize(3, 2), qRgb(200, 100, 50)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.width() << "x" << c.from.height() << " to "
                                        << c.to.width() << "x" << c.to.height());
        const QImage result = ResizeLanczos(SolidImage(c.from, c.colour), {c.to});
        ASSERT_EQ(result.size(), c.to);
        // Exact equality rather than a tolerance, so even one level of rounding drift in how the
        // taps are summed fails here.
        EXPECT_EQ(result, SolidImage(c.to, c.colour));
    }
}

TEST(ResizeLanczos, TheRightSizeAlreadyGivesThePictureItself) {
    const QImage picture = NoisyImage(QSize(31, 17), true);
    const QImage result = ResizeLanczos(picture, {picture.size()});
    EXPECT_EQ(result, picture);
    // An equal cacheKey shows that the result shares the input's data rather than being a copy
    // with equal pixels.
    EXPECT_EQ(result.cacheKey(), picture.cacheKey());
}

TEST(ResizeLanczos, AGradientStaysMonotonic) {
    QImage gradient(QSize(256, 6), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < gradient.height(); ++y)
        for (int x = 0; x < gradient.width(); ++x) gradient.setPixel(x, y, qRgb(x, x, 255 - x));
    // Widths above, near and below 256; the comparisons are non-strict so flat runs are allowed
    // when enlarging, but no step may go the wrong way.
    for (const int width : {1000, 300, 255, 97, 31, 4}) {
        SCOPED_TRACE(width);
        const QImage result = ResizeLanczos(gradient, {QSize(width, 11)});
        ASSERT_EQ(result.width(), width);
        for (int y = 0; y < result.height(); ++y) {
            for (int x = 1; x < width; ++x) {
                // ASSERT stops at the first wrong step instead of reporting thousands.
                ASSERT_GE(qRed(result.pixel(x, y)), qRed(result.pixel(x - 1, y))) << x << "," << y;
                ASSERT_LE(qBlue(result.pixel(x, y)), qBlue(result.pixel(x - 1, y)))
                    << x << "," << y;
            }
        }
    }
}

TEST(ResizeLanczos, HalvingASmoothPictureMatchesTheAverageOfEachTwoByTwo) {
    const QImage picture = SmoothImage(QSize(240, 180));
    const QImage half = ResizeLanczos(picture, {QSize(120, 90)});
    QImage average(half.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < half.height(); ++y) {
        for (int x = 0; x < half.width(); ++x) {
            int sum[3] = {};
            for (const QPoint& p : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)}) {
                const QRgb pixel = picture.pixel(2 * x + p.x(), 2 * y + p.y());
                sum[0] += qRed(pixel);
                sum[1] += qGreen(pixel);
                sum[2] += qBlue(pixel);
            }
            // Adding 2 before dividing by 4 rounds to nearest: a sum of 10 (2.5) gives 3, a sum of
            // 9 (2.25) gives 2.
            average.setPixel(x, y, qRgb((sum[0] + 2) / 4, (sum[1] + 2) / 4, (sum[2] + 2) / 4));
        }
    }
    // A tolerance of 2 because the Lanczos taps reach beyond each 2x2 block, which on a smooth
    // picture changes little.
    EXPECT_LE(LargestDifference(half, average, half.rect()), 2);
}

TEST(ResizeLanczos, ShrinkingACheckerboardGivesMidGreyNotAliases) {
    for (const QSize& to : {QSize(32, 32), QSize(29, 40), QSize(7, 3)}) {
        SCOPED_TRACE(testing::Message() << to.width() << "x" << to.height());
        // Not all target sizes divide 256, so output pixels straddle the squares unevenly.
        const QImage result = ResizeLanczos(Checkerboard(QSize(256, 256)), {to});
        ASSERT_EQ(result.size(), to);
        for (int y = 0; y < result.height(); ++y) {
            for (int x = 0; x < result.width(); ++x) {
                const QRgb pixel = result.pixel(x, y);
                // 127.5 is halfway between 0 and 255; a resize that sampled instead of filtering
                // would show patterns far from it.
                ASSERT_NEAR(qRed(pixel), 127.5, 3) << x << "," << y;
                ASSERT_EQ(qAlpha(pixel), 255);
            }
        }
    }
}

TEST(ResizeLanczos, EachAxisIsScaledOnItsOwn) {
    // Stripes across: every column is constant, so after any resize every column still is, and a
    // row read across keeps its order of colours.
    QImage stripes(QSize(90, 40), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < stripes.height(); ++y)
        for (int x = 0; x < stripes.width(); ++x)
            stripes.setPixel(x, y,
                             x < 30   ? qRgb(255, 0, 0)
                             : x < 60 ? qRgb(0, 255, 0)
                                      : qRgb(0, 0, 255));
    // Narrow and tall, wide and short, and a single row, so each axis is shrunk and stretched in
    // turn.
    for (const QSize& to : {QSize(30, 200), QSize(270, 5), QSize(45, 1)}) {
        SCOPED_TRACE(testing::Message() << to.width() << "x" << to.height());
        const QImage result = ResizeLanczos(stripes, {to});
        for (int y = 1; y < result.height(); ++y)
            for (int x = 0; x < result.width(); ++x)
                ASSERT_EQ(result.pixel(x, y), result.pixel(x, 0)) << x << "," << y;
        // One sixth, one half and five sixths of the width are the middles of the three stripes;
        // for width 45 that is columns 7, 22 and 37.
        EXPECT_EQ(result.pixel(to.width() / 6, 0), qRgb(255, 0, 0));
        EXPECT_EQ(result.pixel(to.width() / 2, 0), qRgb(0, 255, 0));
        EXPECT_EQ(result.pixel(to.width() - 1 - to.width() / 6, 0), qRgb(0, 0, 255));
    }
}

TEST(ResizeLanczos, FeaturesStayInPlace) {
    // One bright pixel on black: the brightest output pixel lies where its centre maps to.
    struct Case {
        int fromWidth, brightAt, toWidth, expectedAt;
    };
    const std::vector<Case> cases = {
        {10, 3, 70, 24},      // centre 3.5 * 7 = 24.5 lies in pixel 24
        {10, 2, 30, 7},       // 2.5 * 3 = 7.5
        {101, 50, 303, 151},  // 50.5 * 3 = 151.5
        {400, 200, 40, 20},   // shrinking: pixel 200 falls into output 20 (covering 200..209)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fromWidth << " to " << c.toWidth);
        QImage line = SolidImage(QSize(c.fromWidth, 3), qRgb(0, 0, 0));
        for (int y = 0; y < 3; ++y) line.setPixel(c.brightAt, y, qRgb(255, 255, 255));
        const QImage result = ResizeLanczos(line, {QSize(c.toWidth, 3)});
        // Only a strictly brighter pixel replaces the current one, so a tie keeps the leftmost.
        int brightest = 0;
        for (int x = 1; x < c.toWidth; ++x)
            if (qRed(result.pixel(x, 1)) > qRed(result.pixel(brightest, 1))) brightest = x;
        EXPECT_EQ(brightest, c.expectedAt);
    }
}

// Large and noisy enough that a sum taken in another order would change some pixels; the shapes
// give tap counts with and without a remainder of four and widths with and without one of eight.
TEST(ResizeLanczos, WithAndWithoutAvxThePixelsAreTheSame) {
    const struct {
        QSize from, to;
        bool translucent;
    } cases[] = {
        {QSize(1503, 1101), QSize(863, 631), true}, {QSize(750, 750), QSize(432, 432), false},
        {QSize(301, 207), QSize(1013, 697), true},  {QSize(640, 480), QSize(317, 479), false},
        {QSize(97, 1200), QSize(5, 301), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.width() << "x" << c.from.height() << " to "
                                        << c.to.width() << "x" << c.to.height());
        const QImage picture = NoisyImage(c.from, c.translucent);
        const QImage best = ResizeLanczos(picture, {c.to});
        ASSERT_EQ(best.size(), c.to);
        // Whatever path the default options take, it must equal the WithoutAvx result in every
        // pixel.
        EXPECT_EQ(best, ResizeLanczos(picture, {c.to, SimdInstructions::WithoutAvx}));
    }
}

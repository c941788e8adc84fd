/*
 * Checks Opacity on solid and noisy premultiplied pictures. A level below 255 lowers alpha by the
 * missing amount, floored at 0, and scales the premultiplied colour to the new alpha. Level 255
 * returns an image sharing the input's data.
 */
#include "Opacity.h"

#include "ImageSamples.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

TEST(Opacity, AlphaDropsByTheMissingLevelAndTheColourStays) {
    struct Case {
        QRgb straight;
        int level;
        int alpha;  // expected: max(0, alpha - (255 - level))
    };
    const std::vector<Case> cases = {
        {qRgba(255, 128, 0, 255), 200, 200}, {qRgba(255, 128, 0, 255), 128, 128},
        {qRgba(255, 128, 0, 255), 1, 1},     {qRgba(255, 128, 0, 255), 0, 0},
        {qRgba(30, 90, 250, 100), 200, 45},  {qRgba(30, 90, 250, 200), 254, 199},
        {qRgba(30, 90, 250, 55), 200, 0},    {qRgba(30, 90, 250, 56), 200, 1},
        {qRgba(0, 0, 0, 0), 100, 0},         {qRgba(200, 200, 200, 180), 150, 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "alpha " << qAlpha(c.straight) << " level " << c.level);
        // Example: alpha 100 at level 200 loses 55 and becomes 45. Alpha 55 at level 200 reaches
        // 0, and then the whole pixel must be 0.
        const QImage result = Opacity(SolidImage(QSize(2, 2), qPremultiply(c.straight)), {c.level});
        // Any pixel serves, since the source is solid.
        const QRgb pixel = result.pixel(1, 0);
        ASSERT_EQ(qAlpha(pixel), c.alpha);
        if (c.alpha == 0) {
            EXPECT_EQ(pixel, 0u);
            continue;
        }
        // The premultiplied channels are the source's colour at the new alpha, to the nearest.
        const QRgb source = qPremultiply(c.straight);
        const int before[] = {qRed(source), qGreen(source), qBlue(source)};
        const int after[] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
        for (int i = 0; i < 3; ++i) {
            // The 1e-9 keeps a value that lands exactly on a half from failing through floating
            // error.
            const double exact = double(before[i]) * c.alpha / qAlpha(source);
            EXPECT_LE(std::abs(after[i] - exact), 0.5 + 1e-9) << "channel " << i;
        }
    }
}

TEST(Opacity, FullLevelGivesThePictureItself) {
    const QImage picture = NoisyImage(QSize(31, 17), true);
    const QImage result = Opacity(picture, {255});
    EXPECT_EQ(result, picture);
    // Equal cache keys show that the result shares the input's data, not just equal pixels.
    EXPECT_EQ(result.cacheKey(), picture.cacheKey());
}

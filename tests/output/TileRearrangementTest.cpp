/*
 * Checks RearrangeForTiling, which moves a virtual-screen picture so the primary origin lands at
 * (0,0) and the blocks before it wrap round to the right and bottom. It also checks Brighten,
 * which raises every channel and stops at 255. Quartered paints four colours around the origin, so
 * a few single pixels show where each block went.
 */
#include "Brighten.h"
#include "TileRearrangement.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// A picture of the virtual screen whose quarters around the primary origin have colours of
// their own, so every block's place can be read back.
QImage Quartered(QSize size, QPoint origin) {
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&picture);
    // A QRect built from two corners includes both, so origin − 1 is the last column or row of the
    // blocks before the origin; with origin (0,0) these rects are empty and only white is painted.
    painter.fillRect(QRect(QPoint(0, 0), QPoint(origin.x() - 1, origin.y() - 1)), Qt::red);
    painter.fillRect(QRect(QPoint(origin.x(), 0), QPoint(size.width() - 1, origin.y() - 1)),
                     Qt::green);
    painter.fillRect(QRect(QPoint(0, origin.y()), QPoint(origin.x() - 1, size.height() - 1)),
                     Qt::blue);
    painter.fillRect(QRect(origin, QPoint(size.width() - 1, size.height() - 1)), Qt::white);
    return picture;
}

QRgb At(const QImage& image, int x, int y) {
    // Drops alpha so colours compare as 0xRRGGBB.
    return image.pixel(x, y) & 0xffffff;
}

}  // namespace

TEST(TileRearrangement, ThePrimaryOriginComesFirstAndTheOtherBlocksWrapAround) {
    struct Case {
        const char* what;
        QSize size;
        QPoint origin;
        // The colour expected at a few places of the result: the primary's part at (0,0).
        std::vector<std::pair<QPoint, QRgb>> expected;
    };
    const QRgb white = 0xffffff, red = 0xff0000, green = 0x00ff00, blue = 0x0000ff;
    // E.g. for 300×200 with origin (100,50): the white 200×150 block moves to (0,0), the 100-wide
    // blue strip to x 200, the 50-high green strip to y 150, and the red corner to (200,150).
    const std::vector<Case> cases = {
        {"one monitor at the origin", {200, 100}, {0, 0}, {{{0, 0}, white}, {{199, 99}, white}}},
        {"a monitor left of the primary",
         {3200, 1080},
         {1280, 0},
         {{{0, 0}, white}, {{1919, 1079}, white}, {{1920, 0}, blue}, {{3199, 1079}, blue}}},
        {"a monitor above the primary",
         {1920, 2160},
         {0, 1080},
         {{{0, 0}, white}, {{0, 1079}, white}, {{0, 1080}, green}, {{1919, 2159}, green}}},
        {"monitors left and above",
         {300, 200},
         {100, 50},
         {{{0, 0}, white},
          {{199, 149}, white},
          {{200, 0}, blue},
          {{0, 150}, green},
          {{200, 150}, red},
          {{299, 199}, red}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage tiled = RearrangeForTiling(Quartered(c.size, c.origin), c.origin);
        ASSERT_EQ(tiled.size(), c.size);
        // The result is RGB888 even though the input is premultiplied ARGB.
        EXPECT_EQ(tiled.format(), QImage::Format_RGB888);
        for (const auto& [place, colour] : c.expected)
            EXPECT_EQ(At(tiled, place.x(), place.y()), colour) << place.x() << "," << place.y();
    }
}

TEST(TileRearrangement, AnOriginOutsideThePictureGivesNothing) {
    const QImage picture = Quartered({100, 100}, {10, 10});
    // x 101 lies past the 100-wide picture and -1 before it; a null picture has nothing to
    // rearrange.
    EXPECT_TRUE(RearrangeForTiling(picture, {101, 0}).isNull());
    EXPECT_TRUE(RearrangeForTiling(picture, {-1, 0}).isNull());
    EXPECT_TRUE(RearrangeForTiling(QImage(), {0, 0}).isNull());
}

TEST(Brighten, AddsToEveryChannelUpToWhite) {
    struct Case {
        int amount;
        QRgb before, after;
    };
    // Per channel, e.g. 0x10 + 10 = 0x1a; for 0xf8f0ff + 10, red 0xf8 + 10 stops at 0xff, green
    // gives 0xfa and blue stays 0xff.
    const Case cases[] = {
        {0, 0x102030, 0x102030},   {10, 0x102030, 0x1a2a3a},  {10, 0xf8f0ff, 0xfffaff},
        {255, 0x000000, 0xffffff}, {255, 0x7f8081, 0xffffff},
    };
    for (const Case& c : cases) {
        QImage image(3, 2, QImage::Format_RGB888);
        image.fill(QColor::fromRgb(c.before));
        Brighten(image, c.amount);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(At(image, x, y), c.after) << std::hex << c.before << " + " << c.amount;
    }
}

/*
 * Checks that Grayscale leaves premultiplied pixels that are already grey unchanged at every
 * alpha. It also checks that coloured pixels become the luminance-weighted grey with their alpha
 * kept, within a small tolerance once the premultiplying is divided out.
 */
#include "Grayscale.h"

#include "ImageSamples.h"

#include <QImage>

#include <gtest/gtest.h>

#include <vector>

TEST(Grayscale, GreyPixelsStayExactlyAsTheyAre) {
    // All 256 grey levels at four alphas, including 0 and a low 17 where premultiplying leaves
    // very few levels.
    QImage greys(QSize(256, 4), QImage::Format_ARGB32_Premultiplied);
    const int alphas[] = {255, 200, 17, 0};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 256; ++x) greys.setPixel(x, y, qPremultiply(qRgba(x, x, x, alphas[y])));
    // Exact equality: a grey pixel must not shift by even one level.
    EXPECT_EQ(Grayscale(greys), greys);
}

TEST(Grayscale, ColoursBecomeTheirLuminanceWithTheirAlphaKept) {
    struct Case {
        QRgb straight;
        int grey;  // 0.299 red + 0.587 green + 0.114 blue
    };
    // The weighted sums: red 255 gives 76.2, green 255 gives 149.7, yellow gives 225.9,
    // (255,128,0) gives 151.3, and (20,40,220) gives 54.5.
    const std::vector<Case> cases = {
        {qRgb(255, 0, 0), 76},    {qRgb(0, 255, 0), 150},         {qRgb(0, 0, 255), 29},
        {qRgb(255, 255, 0), 226}, {qRgba(255, 128, 0, 128), 151}, {qRgba(20, 40, 220, 64), 54},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.straight);
        // A solid 3x2 image, read back at an inner pixel.
        const QImage result = Grayscale(SolidImage(QSize(3, 2), qPremultiply(c.straight)));
        const QRgb pixel = qUnpremultiply(result.pixel(1, 1));
        EXPECT_EQ(qAlpha(pixel), qAlpha(c.straight));
        // Premultiplied at alpha 64, a grey can be a few levels off once divided out again.
        const int tolerance = qAlpha(c.straight) == 255 ? 1 : 3;
        EXPECT_NEAR(qRed(pixel), c.grey, tolerance);
        // Green and blue must equal red exactly, so the result is a true grey.
        EXPECT_EQ(qGreen(pixel), qRed(pixel));
        EXPECT_EQ(qBlue(pixel), qRed(pixel));
    }
}

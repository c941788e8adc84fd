/*
 * Builds the premultiplied ARGB32 sample pictures that the image operation tests feed in, plus two
 * checks on results: one for the premultiplied rule and one for the largest per-channel difference
 * over an area. Each picture depends only on its size and flag. The waves are pure functions of
 * position, and the noise comes from a fixed seed, so repeated calls give equal images. Pixels go
 * in through setPixel, which for this format stores the value as premultiplied, so any straight
 * colour that may have alpha below 255 is premultiplied first.
 */
#include "ImageSamples.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

QImage SolidImage(QSize size, QRgb premultiplied) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(premultiplied);
    return image;
}

QImage SmoothImage(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // Each channel stays in range without clipping: red and green within 28..228, and blue
            // within 68..188. At x = 0, for example, red is exactly 128.
            const int red = int(128 + 100 * std::sin(x / 9.0));
            const int green = int(128 + 100 * std::cos(y / 11.0));
            const int blue = int(128 + 60 * std::sin((x + y) / 13.0));
            image.setPixel(x, y, qRgb(red, green, blue));
        }
    }
    return image;
}

QImage NoisyImage(QSize size, bool translucent) {
    // The fixed seed 7 makes every call with the same size and flag draw the same sequence, so
    // tests can compare against earlier results.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // When opaque, no draw is spent on alpha, so the opaque and translucent sequences of
            // random colours differ.
            const int alpha = translucent ? byte(random) : 255;
            // Blocks of full and empty pixels between the noise give hard edges to ring on.
            const bool block = (x / 5 + y / 7) % 3 == 0;
            // Block pixels use no draws and alternate by 5-pixel column band: x = 5..9 gives (x /
            // 5) % 2 == 1, opaque white, and x = 0..4 gives fully transparent.
            const QRgb straight =
                block ? ((x / 5) % 2 ? qRgba(255, 255, 255, 255) : qRgba(0, 0, 0, 0))
                      : qRgba(byte(random), byte(random), byte(random), alpha);
            // Premultiplying keeps every colour channel at or below alpha, which IsPremultiplied
            // demands.
            image.setPixel(x, y, qPremultiply(straight));
        }
    }
    return image;
}

QImage Checkerboard(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return image;
}

QImage NumberedImage(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, 7 * x + 3 * y));
    return image;
}

::testing::AssertionResult IsPremultiplied(const QImage& image) {
    // A wrong format fails before any pixel is read, because the scan line below is reinterpreted
    // as 32-bit QRgb values.
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        return ::testing::AssertionFailure() << "format " << image.format();
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            // The first pixel with a colour channel above its alpha ends the check and is reported
            // in hex.
            if (std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) > qAlpha(pixel))
                return ::testing::AssertionFailure()
                       << "pixel " << x << "," << y << " is " << std::hex << pixel;
        }
    }
    return ::testing::AssertionSuccess();
}

// The rectangle is walked inclusively through bottom() and right(), so an empty area runs no loop
// and gives 0. Both images must contain the whole area.
int LargestDifference(const QImage& a, const QImage& b, QRect area) {
    int largest = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest =
                std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

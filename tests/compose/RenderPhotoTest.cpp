/*
 * Checks RenderPhoto on photos written to a temporary folder. It covers three photo modes (0 with
 * a card template, 1 fitted to a grid cell, 2 framed with a border), then grayscale and opacity,
 * and photos that cannot be loaded. It also checks that composing through a ScaledPhotoCache gives
 * the same picture: exactly, both the first time and from memory, and within JPEG's error when a
 * new cache reads the same folder from disk. Pixels are compared per channel within a tolerance,
 * because the photos are JPEGs.
 */
#include "RenderPhoto.h"
#include "ScaledPhotoCache.h"

#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace {

// A 400 × 200 photo: red on the left half, blue on the right.
QString HalvesPhoto(const QTemporaryDir& folder) {
    // The halves are painted into a lossless PNG, so the colours at the seam stay exact.
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::red);
    QPainter(&image).fillRect(200, 0, 200, 200, Qt::blue);
    const QString path = folder.filePath("halves.png");
    EXPECT_TRUE(image.save(path));
    return path;
}

QString SolidPhoto(const QTemporaryDir& folder, QColor colour) {
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = folder.filePath(colour.name().mid(1) + ".jpg");
    QImageWriter writer(path);
    writer.setQuality(95);
    EXPECT_TRUE(writer.write(image));
    return path;
}

// Every channel, alpha included, must be within the tolerance. The default of 6 absorbs JPEG's
// rounding of solid colours.
bool Near(QColor a, QColor b, int tolerance = 6) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance &&
           std::abs(a.alpha() - b.alpha()) <= tolerance;
}

TImageLayout Layout(int mode, const QString& file, int size) {
    TImageLayout layout;
    layout.photo.photoMode = mode;
    layout.photo.photoFile = file;
    layout.photo.cell = size;
    layout.photo.renderWidth = layout.photo.renderHeight = size;
    return layout;
}

// The cache-free loading used by most calls. The cases further on give a cache as a fourth value.
const PhotoLoading Once{1, 0, nullptr};

// A 300 × 200 JPEG of smooth gradients, where every pixel differs from its neighbours.
QString GradientPhoto(const QTemporaryDir& folder) {
    QImage image(300, 200, QImage::Format_RGB32);
    // The channels map x from 0–299 and y from 0–199 onto 0–255, and the blue channel maps x + y
    // from 0–498. No two neighbouring pixels are alike, so a scaling or cropping error shows as a
    // difference.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 255 / 299, y * 255 / 199, (x + y) * 255 / 498));
    const QString path = folder.filePath("gradient.jpg");
    QImageWriter writer(path);
    writer.setQuality(95);
    EXPECT_TRUE(writer.write(image));
    return path;
}

// The largest difference of any channel of any pixel; INT_MAX for pictures of other sizes.
int LargestDifference(const QImage& a, const QImage& b) {
    // A size mismatch returns INT_MAX, so a picture of the wrong size fails the `<= 8` check
    // instead of being compared pixel by pixel.
    if (a.size() != b.size()) return INT_MAX;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest =
                std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return largest;
}

}  // namespace

TEST(RenderPhoto, AGridPhotoFillsItsCellOrItsCentredSquare) {
    QTemporaryDir folder;
    TImageLayout layout = Layout(1, HalvesPhoto(folder), 100);
    const QImage fitted = RenderPhoto(layout, Once);
    // The 400 × 200 photo fitted into a 100-pixel cell keeps its shape: 100 × 50.
    EXPECT_EQ(fitted.size(), QSize(100, 50));
    layout.photo.forceSquare = true;
    // With forceSquare the centred 200 × 200 square (photo columns 100–299) fills 100 × 100. Its
    // left half comes from the red side and its right half from the blue side, so columns 20 and
    // 80 stay clear of the seam at 50.
    const QImage square = RenderPhoto(layout, Once);
    ASSERT_EQ(square.size(), QSize(100, 100));
    EXPECT_TRUE(Near(square.pixelColor(20, 50), Qt::red));
    EXPECT_TRUE(Near(square.pixelColor(80, 50), Qt::blue));
}

TEST(RenderPhoto, AFramedPhotoHasItsBorderInTheChosenColour) {
    QTemporaryDir folder;
    TImageLayout layout = Layout(2, SolidPhoto(folder, QColor(20, 160, 40)), 124);
    layout.photo.borderWidth = 6;
    layout.photo.borderColourEnabled = true;
    layout.photo.borderColourFromPhoto = true;
    const QImage fromPhoto = RenderPhoto(layout, Once);
    // 300 × 200 fitted into 112 × 112: 112 × 74, plus the border each way.
    ASSERT_EQ(fromPhoto.size(), QSize(124, 86));
    // The whole photo is one colour, so a border taken from the photo matches it.
    EXPECT_TRUE(Near(fromPhoto.pixelColor(1, 1), QColor(20, 160, 40)));
    layout.photo.borderColourFromPhoto = false;
    layout.photo.borderColour = 0x0000FF;  // 0x00BBGGRR: red
    EXPECT_TRUE(Near(RenderPhoto(layout, Once).pixelColor(1, 1), Qt::red, 0));
    layout.photo.borderColourEnabled = false;
    EXPECT_EQ(RenderPhoto(layout, Once).size(), QSize(124, 83));  // as loaded: 124 × Round(82.7)
}

TEST(RenderPhoto, APolaroidMountsThePhotoOnItsTemplate) {
    QTemporaryDir folder;
    // Mode 0 mounts the photo on templateBitmap at templatePhoto. The caption is laid out in
    // templateText.
    TImageLayout layout = Layout(0, SolidPhoto(folder, QColor(0, 0, 200)), 60);
    QImage card(100, 120, QImage::Format_ARGB32_Premultiplied);
    card.fill(Qt::white);
    layout.photo.templateBitmap = card;
    layout.photo.templatePhoto = QRect(10, 10, 80, 80);
    layout.photo.templateText = QRect(10, 95, 80, 20);
    layout.photo.captionText = "Summer";
    const QImage polaroid = RenderPhoto(layout, Once);
    // A 100 × 120 card in a 60 × 60 box scales by 0.5, limited by the height.
    ASSERT_EQ(polaroid.size(), QSize(50, 60));  // the card fitted into the render box
    // At scale 0.5 the photo area (10, 10, 80, 80) becomes (5, 5, 40, 40). (25, 25) falls on the
    // photo and (2, 2) on the card's white margin.
    EXPECT_TRUE(Near(polaroid.pixelColor(25, 25), QColor(0, 0, 200)));
    EXPECT_TRUE(Near(polaroid.pixelColor(2, 2), Qt::white));

    layout.photo.rotation = 10;
    const QImage turned = RenderPhoto(layout, Once);
    // A card turned by 10 degrees has a wider bounding box than the upright 50 pixels, and the
    // corners outside the card stay transparent.
    EXPECT_GT(turned.width(), 50);
    EXPECT_EQ(qAlpha(turned.pixel(0, 0)), 0) << "the corner of a turned card is transparent";
}

// The fitted cards are kept between photos: each template keeps its own, and no photo painted
// on one card shows up under the next.
TEST(RenderPhoto, PolaroidsOnTheSameSizeOfCardKeepTheirOwnTemplateAndPhoto) {
    // The first and third cases share a white card of the same size but carry different photos.
    // The second puts a black card between them. Each result must show its own card colour and its
    // own photo.
    QTemporaryDir folder;
    const QString blue = SolidPhoto(folder, QColor(0, 0, 200));
    const QString green = SolidPhoto(folder, QColor(0, 160, 0));
    const struct {
        QColor card;
        QString photo;
        QColor shown;
    } cases[] = {{Qt::white, blue, QColor(0, 0, 200)},
                 {Qt::black, green, QColor(0, 160, 0)},
                 {Qt::white, green, QColor(0, 160, 0)}};
    for (const auto& c : cases) {
        TImageLayout layout = Layout(0, c.photo, 60);
        QImage card(100, 120, QImage::Format_ARGB32_Premultiplied);
        card.fill(c.card);
        layout.photo.templateBitmap = card;
        layout.photo.templatePhoto = QRect(10, 10, 80, 80);
        const QImage polaroid = RenderPhoto(layout, Once);
        ASSERT_EQ(polaroid.size(), QSize(50, 60));
        EXPECT_TRUE(Near(polaroid.pixelColor(2, 2), c.card)) << c.card.name().toStdString();
        EXPECT_TRUE(Near(polaroid.pixelColor(25, 25), c.shown)) << c.shown.name().toStdString();
    }
}

TEST(RenderPhoto, GrayAndOpacityComeLast) {
    QTemporaryDir folder;
    TImageLayout layout = Layout(1, SolidPhoto(folder, QColor(200, 30, 30)), 60);
    layout.photo.grayscale = true;
    layout.photo.opacity = 128;
    // Grayscale turns red 200 into about equal channels, and opacity 128 then sets alpha near 128.
    const QColor pixel = RenderPhoto(layout, Once).pixelColor(10, 10);
    EXPECT_NEAR(pixel.alpha(), 128, 1);
    EXPECT_NEAR(pixel.red(), pixel.green(), 2);
}

TEST(RenderPhoto, APhotoThatCannotBeLoadedGivesNothing) {
    QTemporaryDir folder;
    QFile empty(folder.filePath("empty.jpg"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    // A file that does not exist and a file of zero bytes must both give a null picture in each of
    // the three modes.
    for (const QString& file : {folder.filePath("gone.jpg"), empty.fileName()})
        for (int mode : {0, 1, 2})
            EXPECT_TRUE(RenderPhoto(Layout(mode, file, 50), Once).isNull()) << mode;
}

// Through the cache a layout composes exactly as without it the first time and from memory, and
// within JPEG's error from disk; each way of scaling keeps its own picture of the same photo.
TEST(RenderPhoto, ACachedPhotoComposesAsAFreshOne) {
    // The cases cover every mode, with and without square cropping, gray, border and rotation. The
    // cache must reproduce each case even where the photo is scaled differently.
    QTemporaryDir folder;
    const QString photo = GradientPhoto(folder);
    QImage card(100, 120, QImage::Format_ARGB32_Premultiplied);
    card.fill(Qt::white);
    const auto layout = [&](const char* name, int mode, int size,
                            const std::function<void(TPhotoInfo&)>& adjust) {
        TImageLayout l = Layout(mode, photo, size);
        l.photo.templateBitmap = card;
        l.photo.templatePhoto = QRect(10, 10, 80, 80);
        adjust(l.photo);
        return std::pair(name, l);
    };
    const std::pair<const char*, TImageLayout> cases[] = {
        layout("grid", 1, 90, [](TPhotoInfo&) {}),
        layout("grid square", 1, 90, [](TPhotoInfo& p) { p.forceSquare = true; }),
        layout("grid square, gray", 1, 90,
               [](TPhotoInfo& p) {
                   p.forceSquare = true;
                   p.grayscale = true;
               }),
        layout("polaroid", 0, 90, [](TPhotoInfo&) {}),
        layout("polaroid turned", 0, 90, [](TPhotoInfo& p) { p.rotation = 12; }),
        layout("framed", 2, 120, [](TPhotoInfo&) {}),
        layout("framed with a border from the photo", 2, 120,
               [](TPhotoInfo& p) {
                   p.borderWidth = 7;
                   p.borderColourEnabled = true;
                   p.borderColourFromPhoto = true;
               }),
        layout("framed turned", 2, 120, [](TPhotoInfo& p) { p.rotation = 30; }),
    };
    // The trailing slash makes the cache folder a directory under the temporary one, shared by
    // `cache` and each `nextRun`.
    const QString cacheFolder = folder.filePath("scaled/");
    ScaledPhotoCache cache(cacheFolder);
    for (const auto& [name, l] : cases) {
        SCOPED_TRACE(name);
        const QImage fresh = RenderPhoto(l, Once);
        ASSERT_FALSE(fresh.isNull());
        // The first call through the cache scales the photo itself and must match the uncached
        // picture exactly.
        EXPECT_EQ(RenderPhoto(l, {1, 0, nullptr, &cache}), fresh) << "first time";
        EXPECT_EQ(RenderPhoto(l, {1, 0, nullptr, &cache}), fresh) << "from memory";
        // A new cache on the same folder has nothing in memory, so its picture comes from the
        // files the first cache left there. Those files may have passed through JPEG, hence the
        // tolerance of 8 below.
        ScaledPhotoCache nextRun(cacheFolder);
        EXPECT_LE(LargestDifference(RenderPhoto(l, {1, 0, nullptr, &nextRun}), fresh), 8)
            << "from disk";
    }
}

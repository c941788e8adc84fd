/*
 * Exercises LayOutPhotos, which draws items from a supplier and makes one image layout per grid
 * cell; the mounted modes add a template picture, a rotation, jitter or a border. It also
 * exercises ReadPhotoSettings, which reads a sub-frame's photo values with their defaults. Input
 * builds a 1000 x 600 frame at the origin, a supplier of a given number of items and one template
 * whose picture is a white 100 x 100 image, so each test changes only the setting it is about.
 */
#include "PhotoLayouts.h"

#include "TempProfile.h"
#include "TestStore.h"

#include <gtest/gtest.h>

namespace {

// A source of n items named 0, 1, 2...
std::function<std::optional<PhotoItem>()> Items(int n) {
    // The counter lives in shared storage, so every copy of the returned function advances the
    // same count. After n items it returns nothing.
    auto next = std::make_shared<int>(0);
    return [next, n]() -> std::optional<PhotoItem> {
        if (*next >= n) return std::nullopt;
        const QString name = QString::number((*next)++);
        // Aggregate order fills file, caption, polaroid text and an empty record, which the
        // layouts hand on as photoFile, caption and captionText.
        return PhotoItem{"/photos/" + name + ".jpg", "hint " + name, "text " + name, {}};
    };
}

PhotoLayoutInput Input(int mode, int count, int items) {
    PhotoLayoutInput input;
    input.settings.photoMode = mode;
    input.settings.numberOfPhotos = count;
    input.frame = QRect(0, 0, 1000, 600);
    input.virtualOffset = QPoint(0, 0);
    input.nextItem = Items(items);
    input.templates = {{"a", "a.png", QRect(10, 10, 80, 80), QRect(10, 92, 80, 8)}};
    input.templatePicture = [](const QString& name) {
        QImage picture(100, 100, QImage::Format_ARGB32_Premultiplied);
        // Only a.png has a picture, and any other name gives a null image, which the case without
        // a template relies on.
        return name == "a.png" ? (picture.fill(Qt::white), picture) : QImage();
    };
    return input;
}

}  // namespace

TEST(PhotoLayouts, AGridTakesItemsInTurnIntoItsCells) {
    QRandomGenerator random(1);
    // Four cells of 300 in 1000 x 600 leave a margin of 200, as in the grid geometry test. A grid
    // photo is not turned, so size, cell and render width are all the cell edge.
    const PhotoLayoutResult grid = LayOutPhotos(Input(PhotoSettings::Grid, 4, 10), random);
    ASSERT_EQ(grid.layouts.size(), 4);
    EXPECT_FALSE(grid.ranDry);
    const QList<QPoint> expected = {{200, 0}, {200, 300}, {500, 0}, {500, 300}};
    for (int i = 0; i < 4; ++i) {
        const TImageLayout& layout = grid.layouts[i];
        EXPECT_EQ(QPoint(layout.left, layout.top), expected[i]);
        EXPECT_EQ(layout.photo.photoFile, QString("/photos/%1.jpg").arg(i));
        EXPECT_EQ(layout.caption, QString("hint %1").arg(i));
        EXPECT_EQ(layout.photo.cell, 300);
        EXPECT_EQ(layout.photo.renderWidth, 300);
        EXPECT_EQ(layout.size, 300);
        EXPECT_EQ(layout.status, LayoutStatus::Waiting);
    }

    // With only two items for four cells the supplier runs dry: the result keeps the two layouts
    // and sets ranDry.
    const PhotoLayoutResult dry = LayOutPhotos(Input(PhotoSettings::Grid, 4, 2), random);
    EXPECT_EQ(dry.layouts.size(), 2);
    EXPECT_TRUE(dry.ranDry) << "the frame is set idle and keeps what it laid out";
}

TEST(PhotoLayouts, PolaroidsAreTurnedJitteredAndMountedOnATemplate) {
    QRandomGenerator random(2);
    PhotoLayoutInput input = Input(PhotoSettings::Polaroid, 6, 10);
    // A rotation of 20 keeps angles within 360 plus or minus 10, hence the bounds 350 and 369.
    input.settings.rotation = 20;
    input.settings.jitter = 50;
    const PhotoLayoutResult result = LayOutPhotos(input, random);
    ASSERT_EQ(result.layouts.size(), 6);
    for (const TImageLayout& layout : result.layouts) {
        EXPECT_FALSE(layout.photo.templateBitmap.isNull());
        EXPECT_EQ(layout.photo.templatePhoto, QRect(10, 10, 80, 80));
        EXPECT_TRUE(layout.photo.captionText.startsWith("text "));
        EXPECT_GE(layout.photo.rotation, 350);
        EXPECT_LE(layout.photo.rotation, 369);
        EXPECT_LT(layout.photo.renderWidth, layout.size) << "smaller than its cell to turn";
        EXPECT_TRUE(layout.randomPlacement);
    }

    // Framed photos get a border of a fortieth; a template that is missing ends the layout.
    const PhotoLayoutResult framed = LayOutPhotos(Input(PhotoSettings::Framed, 2, 5), random);
    ASSERT_EQ(framed.layouts.size(), 2);
    EXPECT_EQ(framed.layouts[0].photo.borderWidth, framed.layouts[0].photo.renderWidth / 40);
    PhotoLayoutInput noTemplate = Input(PhotoSettings::Polaroid, 3, 5);
    noTemplate.templates = {{"b", "b.png", {}, {}}};
    // The only template names b.png, whose picture is null, so no polaroid can be mounted and the
    // result is empty.
    EXPECT_TRUE(LayOutPhotos(noTemplate, random).layouts.isEmpty());
}

TEST(PhotoLayouts, AFrameWithoutRoomForACellLaysOutNothing) {
    QRandomGenerator random(3);
    PhotoLayoutInput input = Input(PhotoSettings::Grid, 2, 5);
    input.settings.border = true;
    // This is the flat frame of the geometry test: with gaps its cell edge is 0, so no layout is
    // made.
    input.frame = QRect(0, 0, 100, 1);
    EXPECT_TRUE(LayOutPhotos(input, random).layouts.isEmpty());
}

TEST(PhotoSettings, TheSubFramesPhotoValuesWithTheirDefaults) {
    TempProfile profile;
    TSafeRegistry closed;
    // A store key with nothing behind it yields the defaults, among them four photos.
    EXPECT_EQ(ReadPhotoSettings(closed, ComputerPhotosSubFrame).numberOfPhotos, 4);
    TSafeRegistry key = TestStore::Write(
        "SubFrames\\{S}\\3\\GeneralPhotos",
        {{"photoMode", 1}, {"numberOfPhotos", 0}, {"forceSquare", true}, {"opacity", 128}});
    // Values written under the sub-frame's photo key replace the defaults; borderColourEnabled was
    // not written and still reads true.
    const PhotoSettings s = ReadPhotoSettings(key, ComputerPhotosSubFrame);
    EXPECT_EQ(s.photoMode, PhotoSettings::Grid);
    EXPECT_EQ(s.numberOfPhotos, 1) << "below 1 counts as 1";
    EXPECT_TRUE(s.forceSquare);
    EXPECT_EQ(s.opacity, 128);
    EXPECT_TRUE(s.borderColourEnabled);
}

/*
 * Checks RenderBackground on a BackgroundJob made of a plan, a photo path and a frame size. A
 * photo file is scaled to cover the frame, and it is made translucent or gray when the plan asks
 * for it. A job that has nothing to draw gives a null image: a photo that will not load, a
 * transparent or colour plan, no frame size, or a stop flag that is already set.
 */
#include "RenderBackground.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using Kind = BackgroundPlan::Kind;

TEST(RenderBackground, APhotoCoversTheFrame) {
    QTemporaryDir folder;
    QImage photo(300, 100, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    ASSERT_TRUE(photo.save(folder.filePath("wide.png")));
    BackgroundJob covered{{}, folder.filePath("wide.png"), QSize(200, 150)};
    covered.plan.kind = Kind::PhotoFile;
    covered.plan.opacity = 100;
    // The 300 × 100 photo needs a scale of 1.5 for its height to reach 150, which gives 450 × 150.
    // Scaling to the width (200 / 300) would leave it 67 pixels short.
    const QImage picture = RenderBackground(covered);
    // The frame is taller than the photo's shape: the height decides, the width overflows.
    EXPECT_EQ(picture.size(), QSize(450, 150));
    // Opacity 100 on the 0–255 scale becomes the alpha of the photo's pixels.
    EXPECT_NEAR(picture.pixelColor(200, 75).alpha(), 100, 1) << "translucent by default";

    covered.plan.opacity = 255;
    covered.plan.grayscale = true;
    const QColor gray = RenderBackground(covered).pixelColor(10, 10);
    EXPECT_EQ(gray.alpha(), 255);
    EXPECT_NEAR(gray.red(), gray.blue(), 1);
}

TEST(RenderBackground, NothingToDrawGivesAnEmptyPicture) {
    // The flag is set before the call, so the stopped job below must give nothing even though its
    // photo exists and loads.
    std::atomic<bool> stop = true;
    BackgroundJob job{{}, "/nowhere/photo.jpg", QSize(100, 100)};
    job.plan.kind = Kind::PhotoFile;
    EXPECT_TRUE(RenderBackground(job).isNull()) << "a photo that does not load";
    job.plan.kind = Kind::Transparent;
    EXPECT_TRUE(RenderBackground(job).isNull());
    job.plan.kind = Kind::Colour;
    EXPECT_TRUE(RenderBackground(job).isNull()) << "a colour is the scene's fill";
    job.plan.kind = Kind::PhotoFile;
    job.frameSize = QSize();
    EXPECT_TRUE(RenderBackground(job).isNull()) << "no frame";
    QTemporaryDir folder;
    QImage photo(50, 50, QImage::Format_RGB32);
    photo.fill(Qt::red);
    ASSERT_TRUE(photo.save(folder.filePath("p.png")));
    BackgroundJob stopped{{}, folder.filePath("p.png"), QSize(50, 50)};
    stopped.plan.kind = Kind::PhotoFile;
    EXPECT_TRUE(RenderBackground(stopped, &stop).isNull()) << "asked to stop";
}

/*
 * Checks Scene, which holds pictures and labels under integer ids, keeps a front-to-back order in
 * which backgrounds stay behind, and hit-tests through transparent pixels. It removes whole frames
 * or sub-frames, and paints into a painter or renders a picture of a given size. The helpers build
 * opaque squares, diamonds with transparent corners, and ScenePicture values placed at a point and
 * owned by a frame string, sub-frame 0 and a layout index.
 */
#include "Scene.h"

#include <QPainter>
#include <QTransform>

#include <gtest/gtest.h>

namespace {

QImage Filled(int side, QColor colour) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// A square turned by 45 degrees: its corners are transparent.
QImage Turned(int side, QColor colour) {
    // Starts fully transparent, so everything outside the diamond stays clear.
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(
        QPolygon({{side / 2, 0}, {side, side / 2}, {side / 2, side}, {0, side / 2}}));
    return image;
}

ScenePicture Placed(QImage image, QPoint at, const QString& frame = "{F}", int layout = 0,
                    bool background = false) {
    // Owner is {frame, sub-frame 0, layout}; the member between the position and the owner is left
    // at its default.
    return ScenePicture{std::move(image), at, {}, {frame, 0, layout}, background};
}

}  // namespace

TEST(Scene, NewPicturesComeInFrontAndBackgroundsStayBehind) {
    Scene scene;
    const int a = scene.AddPicture(Placed(Filled(10, Qt::red), {0, 0}));
    const int b = scene.AddPicture(Placed(Filled(10, Qt::green), {0, 0}));
    // Added last, yet as a background it goes behind both.
    const int back = scene.AddPicture(Placed(Filled(50, Qt::gray), {0, 0}, "{F}", -1, true));
    EXPECT_EQ(scene.PictureOrder(), (QList<int>{back, a, b}));
    scene.BringToFront(a);
    EXPECT_EQ(scene.PictureOrder(), (QList<int>{back, b, a}));
    scene.SendToBack(a);
    // An explicit SendToBack puts a behind even the background.
    EXPECT_EQ(scene.PictureOrder(), (QList<int>{a, back, b}));
    scene.Remove(back);
    // Picture gives nullptr for a removed id.
    EXPECT_EQ(scene.Picture(back), nullptr);
    EXPECT_EQ(scene.PictureOrder(), (QList<int>{a, b}));
}

TEST(Scene, ATransparentCornerLetsThePictureBelowComeUp) {
    Scene scene;
    const int below = scene.AddPicture(Placed(Filled(100, Qt::blue), {100, 100}));
    const int turned = scene.AddPicture(Placed(Turned(100, Qt::yellow), {100, 100}));
    EXPECT_EQ(scene.PictureAt({150, 150}), turned);  // the turned photo's middle
    EXPECT_EQ(scene.PictureAt({103, 103}), below);   // its transparent corner
    EXPECT_EQ(scene.PictureAt({99, 150}), -1);
    // The squares cover columns 100..199, so 200 is one past them.
    EXPECT_EQ(scene.PictureAt({200, 150}), -1) << "right of the last column";

    SceneLabel label{"Trend", QRect(0, 0, 80, 20), QFont(), Qt::black, Qt::AlignLeft, {}, {}};
    const int labelId = scene.AddLabel(label);
    EXPECT_EQ(scene.LabelAt({10, 10}), labelId);
    // The label's rect covers columns 0..79.
    EXPECT_EQ(scene.LabelAt({90, 10}), -1);
}

TEST(Scene, AFrameOrSubFrameTakesWhatItHoldsWithIt) {
    Scene scene;
    scene.AddPicture(Placed(Filled(4, Qt::red), {0, 0}, "{A}", 0));
    ScenePicture other = Placed(Filled(4, Qt::red), {0, 0}, "{A}", 1);
    // In sub-frame 1 of {A}, so removing sub-frame 0 keeps it.
    other.owner.subFrame = 1;
    const int kept = scene.AddPicture(other);
    const int b = scene.AddPicture(Placed(Filled(4, Qt::red), {0, 0}, "{B}", 0));
    // A label owned by frame {A}, sub-frame 0, goes with that sub-frame.
    scene.AddLabel(SceneLabel{"x", QRect(0, 0, 4, 4), QFont(), Qt::black, 0, {}, {"{A}", 0, 0}});
    scene.RemoveSubFrame("{A}", 0);
    EXPECT_EQ(scene.PictureOrder(), (QList<int>{kept, b}));
    EXPECT_EQ(scene.LabelCount(), 0);
    scene.RemoveFrame("{A}");
    EXPECT_EQ(scene.PictureOrder(), QList<int>{b});
}

TEST(Scene, TheRenderedPictureHoldsEveryPictureAtItsPlace) {
    Scene scene;
    // A colour background: a fill without a picture, behind the others and hit like one.
    ScenePicture fill = Placed({}, {0, 40}, "{F}", -1, true);
    // With no image, fillSize alone gives the extent: columns 0..63, rows 40..47.
    fill.fillSize = QSize(64, 8);
    fill.fill = QColor(0, 128, 0);
    const int background = scene.AddPicture(fill);
    scene.AddPicture(Placed(Filled(20, Qt::red), {10, 10}));
    scene.AddPicture(Placed(Filled(20, QColor(0, 0, 255, 128)), {20, 20}));  // half over it
    const QImage picture = scene.Render({64, 48}, Qt::white);
    ASSERT_EQ(picture.size(), QSize(64, 48));
    EXPECT_EQ(picture.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(12, 12), QColor(Qt::red));
    // Blue at alpha 128 over red leaves red at about 255 * 127 / 255 = 127 and gives blue 128.
    const QColor mixed = picture.pixelColor(25, 25);  // blue at half over red
    EXPECT_NEAR(mixed.red(), 127, 2);
    EXPECT_NEAR(mixed.blue(), 128, 2);
    // Inside the blue square (20..39) but outside the red one (10..29): over white, blue becomes
    // 128 + 127 = 255 and red falls to about 127.
    const QColor overWhite = picture.pixelColor(35, 35);
    EXPECT_NEAR(overWhite.red(), 127, 2);
    EXPECT_EQ(overWhite.blue(), 255);
    EXPECT_EQ(picture.pixelColor(63, 47), QColor(0, 128, 0));
    EXPECT_EQ(picture.pixelColor(63, 39), QColor(Qt::white)) << "the fill's own size only";
    EXPECT_EQ(scene.PictureAt({63, 47}), background);
    EXPECT_EQ(scene.PictureAt({63, 39}), -1);

    // A painter clipped to one place draws only the pictures that reach it.
    QImage clipped(64, 48, QImage::Format_ARGB32_Premultiplied);
    clipped.fill(Qt::white);
    QPainter painter(&clipped);
    // The clip covers only the fill's rows, so the red square at rows 10..29 is never drawn.
    painter.setClipRect(QRect(0, 40, 64, 8));
    scene.Paint(painter);
    painter.end();
    EXPECT_EQ(clipped.pixelColor(63, 47), QColor(0, 128, 0));
    EXPECT_EQ(clipped.pixelColor(12, 12), QColor(Qt::white));
}

// The rendered picture is painted in two halves at once; pictures, fills and text across the
// middle come out as one painter over the whole picture draws them.
TEST(Scene, TheRenderedPictureIsWhatOnePainterDrawsOverTheWhole) {
    Scene scene;
    ScenePicture fill = Placed({}, {0, 90}, "{F}", -1, true);
    fill.fillSize = QSize(300, 30);
    fill.fill = QColor(10, 120, 40);
    scene.AddPicture(fill);
    QImage gradient(150, 120, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < gradient.height(); ++y)
        for (int x = 0; x < gradient.width(); ++x)
            gradient.setPixel(x, y, qPremultiply(qRgba(x, y * 2, 255 - x, 40 + y)));
    scene.AddPicture(Placed(gradient, {30, 41}));
    scene.AddPicture(Placed(Filled(70, QColor(0, 0, 255, 128)), {100, 70}));
    SceneLabel label;
    label.text = "Across the middle";
    label.rect = QRect(5, 85, 290, 30);
    label.font.setPixelSize(27);
    label.colour = QColor(200, 30, 30);
    scene.AddLabel(label);

    // 201 rows cannot split into two equal halves.
    const QSize size(300, 201);
    QImage whole(size, QImage::Format_ARGB32_Premultiplied);
    whole.fill(Qt::white);
    QPainter painter(&whole);
    // Render's text must come out as this painter draws it with text antialiasing on.
    painter.setRenderHint(QPainter::TextAntialiasing);
    scene.Paint(painter, false);
    painter.end();
    EXPECT_EQ(scene.Render(size, Qt::white), whole);
}

TEST(Scene, LabelsKeepTheirOrderVisibilityAndHover) {
    Scene scene;
    SceneLabel title;
    title.text = "Title";
    title.rect = QRect(0, 0, 100, 40);
    title.font.setPixelSize(30);
    title.colour = Qt::black;
    const int front = scene.AddLabel(title);
    SceneLabel overlapping = title;
    overlapping.text = "Below";
    const int back = scene.AddLabel(overlapping);
    EXPECT_EQ(scene.LabelAt({10, 10}), back) << "the later label is in front";
    // Labels have their own order, changed with the same calls as pictures.
    scene.SendToBack(back);
    EXPECT_EQ(scene.LabelAt({10, 10}), front);
    scene.BringToFront(back);
    EXPECT_EQ(scene.LabelAt({10, 10}), back);

    // A label too long for any height stays clickable but is not drawn.
    SceneLabel hidden = title;
    hidden.rect = QRect(0, 50, 100, 40);
    hidden.visible = false;
    const int hiddenId = scene.AddLabel(hidden);
    EXPECT_EQ(scene.LabelAt({10, 60}), hiddenId);
    const QImage picture = scene.Render(QSize(100, 100), Qt::white);
    // Rows 50..89 must be pure white, so the hidden label drew nothing.
    EXPECT_EQ(picture.copy(0, 50, 100, 40), [] {
        QImage white(100, 40, QImage::Format_ARGB32_Premultiplied);
        white.fill(Qt::white);
        return white;
    }());

    // Hovering marks one label at a time and the window draws it underlined; the wallpaper
    // picture shows the labels as they are without the mouse.
    EXPECT_TRUE(scene.SetHoveredLabel(front));
    // SetHoveredLabel reports whether the hover changed.
    EXPECT_FALSE(scene.SetHoveredLabel(front)) << "nothing changed";
    EXPECT_TRUE(scene.Label(front)->hovered);
    // Removing back uncovers front, so its underline can be seen.
    scene.Remove(back);
    const auto painted = [&scene] {
        QImage image(100, 50, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        scene.Paint(painter);
        return image;
    };
    const QImage hovered = painted();
    const QImage wallpaperHovered = scene.Render(QSize(100, 50), Qt::white);
    scene.SetHoveredLabel(-1);
    // Paint draws the hover, so clearing it changes the window's picture, while Render ignores it
    // both times.
    EXPECT_NE(painted(), hovered);
    EXPECT_EQ(scene.Render(QSize(100, 50), Qt::white), wallpaperHovered);
    // Only the hovered label is marked; the hidden one never was.
    EXPECT_FALSE(scene.Label(hiddenId)->hovered);
}

// The placement view with the program scaled to 200 % over two monitors (L 1280x1024 and, right
// of it, R 1920x1080; see TwoScreens.json): frames are placed and stored in the monitors' device
// pixels, not in the scaled ones.
#include "FramePlacementView.h"

#include "QtPrinters.h"
#include "TDM.h"
#include "TempProfile.h"
#include "TestStore.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString DesktopFrames = "DesktopBackground\\Frames";

QRect StoredRect(const QString& frame) {
    TSafeRegistry key;
    if (!key.OpenKey(DesktopFrames + "\\" + frame, false)) return {};
    return QRect(key.IntegerOr("left", -1), key.IntegerOr("top", -1), key.IntegerOr("width", -1),
                 key.IntegerOr("height", -1));
}

}  // namespace

TEST(FramePlacementScaled, KeysAndDragsStoreDevicePixels) {
    TempProfile profile;
    TDM dm({});
    TestStore::AddFrame(OutputMode::DesktopBackground, "{A}", true);
    TestStore::Write(DesktopFrames + "\\{A}",
                     {{"left", 1500}, {"top", 100}, {"width", 200}, {"height", 200}});
    FramePlacementView view(dm, DesktopFrames);
    view.resize(640, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_EQ(view.devicePixelRatio(), 2.0) << "QT_SCALE_FACTOR=2";
    view.setFocus();
    QSignalSpy written(&view, &FramePlacementView::geometryWritten);
    view.Select("{A}");

    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(StoredRect("{A}"), QRect(1501, 100, 200, 200));

    // Dragged to 2 view pixels short of R's right edge: snapped onto it, 3200 device pixels.
    const QRect frame = view.Shown("{A}").frame;
    const qreal viewPerDevicePixel = frame.width() / 200.0;
    const int rightEdgeInView = frame.left() + int((3200 - 1501) * viewPerDevicePixel);
    const QPoint from = frame.center();
    const QPoint to = from + QPoint(rightEdgeInView - (frame.left() + frame.width()) - 2, 0);
    QTest::mousePress(&view, Qt::LeftButton, {}, from);
    QTest::mouseMove(&view, (from + to) / 2);
    QTest::mouseMove(&view, to);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, to);
    EXPECT_EQ(StoredRect("{A}"), QRect(3000, 100, 200, 200));
    EXPECT_EQ(written.size(), 2);
}

// The desktop with the program scaled to 200 % over two monitors of the offscreen platform
// (TwoScreens.json: "L", 1280x1024, left of "R", 1920x1080). Qt halves the monitors' sizes but
// keeps their corners; the scene, the wallpaper and the stored frames stay in device pixels, each
// window shows its monitor's part of the scene one scene pixel to a device pixel, and a point of
// a window is the scene point twice as far from the monitor's corner.
#include "TFormDesktop.h"

#include "DesktopWindowPictures.h"
#include "ImageButton.h"
#include "PollUntil.h"
#include "QtPrinters.h"
#include "ScopedEnvironment.h"
#include "ScreenMonitors.h"
#include "TDM.h"
#include "TempProfile.h"
#include "TestStore.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const QRect LeftMonitor(0, 0, 1280, 1024);
const QRect RightMonitor(1280, 0, 1920, 1080);
const QSize VirtualScreen(3200, 1080);

class DesktopMonitorsScaled : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::screens().size(), 2)
            << "run through ctest, which gives the offscreen platform TwoScreens.json";
        ASSERT_EQ(QGuiApplication::screens()[1]->devicePixelRatio(), 2.0) << "QT_SCALE_FACTOR=2";
    }

    TempProfile m_profile;
};

class OpenedUrls : public QObject {
    Q_OBJECT
public:
    QStringList urls;
    Q_INVOKABLE void Open(const QUrl& url) { urls << url.toString(); }
};

int AddLinkLabel(Scene& scene, QRect rect, const QString& link) {
    SceneLabel label;
    label.text = link;
    label.rect = rect;
    label.colour = Qt::black;
    label.link = link;
    return scene.AddLabel(label);
}

}  // namespace

TEST_F(DesktopMonitorsScaled, TheMonitorsAndTheirUnionAreDevicePixels) {
    const QList<platform::WallpaperMonitor> monitors = ScreenMonitors();
    ASSERT_EQ(monitors.size(), 2);
    EXPECT_EQ(monitors[0].name, "L");
    EXPECT_EQ(monitors[0].rect, LeftMonitor);
    EXPECT_TRUE(monitors[0].primary);
    EXPECT_EQ(monitors[1].name, "R");
    EXPECT_EQ(monitors[1].rect, RightMonitor);
    EXPECT_EQ(VirtualScreenOf(monitors), QRect(QPoint(0, 0), VirtualScreen));
    EXPECT_NE(QGuiApplication::primaryScreen()->virtualGeometry().size(), VirtualScreen)
        << "Qt's own virtual screen is scaled";
}

// A computer photo in a frame stored in device pixels on the right monitor: the wallpaper covers
// the monitors' device pixels with the photo where the frame is, the frame's button stands at its
// corner, and in view each window shows its part of the scene pixel for pixel.
TEST_F(DesktopMonitorsScaled, TheSceneIsComposedInDevicePixelsAndEachWindowShowsItsPartSharply) {
    const ScopedEnvironment noX("DISPLAY", std::nullopt);
    const ScopedEnvironment noWayland("WAYLAND_DISPLAY", std::nullopt);
    const ScopedEnvironment noDesktop("XDG_CURRENT_DESKTOP", std::nullopt);
    const QString folder = m_profile.Root() + "/photos";
    QDir().mkpath(folder);
    QImage photo(320, 240, QImage::Format_RGB32);
    const QColor red(200, 40, 40);
    photo.fill(red);
    ASSERT_TRUE(photo.save(folder + "/p.png"));
    TestStore::AddDataSource("{pc}", ComputerPhotosSource);
    TestStore::AddPhotoFolder("{pc}", "{D}", folder, false);
    TestStore::AddFrame(OutputMode::DesktopBackground, "{F}", true, {"{S}"});
    const QRect frame(1400, 100, 800, 600);
    TestStore::Write("DesktopBackground\\Frames\\{F}", {{"left", frame.left()},
                                                        {"top", frame.top()},
                                                        {"width", frame.width()},
                                                        {"height", frame.height()}});
    TestStore::AddSubFrame("{S}", true, 3, "{pc}");
    TestStore::Write("SubFrames\\{S}\\3\\GeneralPhotos", {{"photoMode", 1}, {"numberOfPhotos", 1}});
    TDM dm({});
    EXPECT_EQ(dm.LargestMonitorSide(), 1920) << "photos load as large as a monitor really is";
    dm.StartUp();
    TFormDesktop desktop(dm, OutputMode::DesktopBackground);
    desktop.LoadSettings();
    QSignalSpy wallpapers(desktop.Composer(), &DesktopComposer::wallpaperProduced);
    ASSERT_TRUE(PollUntil([&] { return !wallpapers.isEmpty(); }, 15000)) << "no wallpaper";

    const QImage wallpaper(desktop.Composer()->WallpaperPath());
    EXPECT_EQ(wallpaper.size(), VirtualScreen);
    EXPECT_EQ(wallpaper.pixelColor(frame.center()), red) << "the photo where the frame is";

    const QList<DesktopMonitorWindow*> windows = desktop.Windows();
    ASSERT_EQ(windows.size(), 2);
    EXPECT_EQ(windows[0]->Area(), LeftMonitor);
    EXPECT_EQ(windows[1]->Area(), RightMonitor);
    const QString nextHint = dm.Translate("TFormDesktop.nextSubFrameButton.Hint");
    const QList<ImageButton*> onRight = windows[1]->findChildren<ImageButton*>();
    const auto next = std::find_if(onRight.begin(), onRight.end(), [&](const ImageButton* b) {
        return b->accessibleName() == nextHint;
    });
    ASSERT_NE(next, onRight.end()) << "no button named by its hint";
    // The frame ends at device pixel (2200, 700): 920 and 700 device pixels into the monitor.
    EXPECT_EQ((*next)->geometry().bottomRight(), QPoint(460 - 1, 350 - 1));

    Scene& scene = desktop.Composer()->GetScene();
    AddPicture(scene, {1000, 100, 600, 400}, 0, "across the monitors' edge");
    AddPicture(scene, {2600, 700, 300, 300}, 200, "on the right");
    desktop.ShowOnDesktop();
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (int i = 0; i < windows.size(); ++i) {
        DesktopMonitorWindow& window = *windows[i];
        SCOPED_TRACE(screens[i]->name().toStdString());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(window.geometry(), screens[i]->geometry());
        ExpectShowsItsPart(window, scene, VirtualScreen);
    }
}

// The right monitor's window at (300, 300) is the scene's (1280 + 600, 600), not (1580, 300),
// where a decoy lies in front.
TEST_F(DesktopMonitorsScaled, TheMouseAtAWindowPointActsOnTheScenePointTwiceAsFar) {
    TestStore::Write("DesktopBackground", {{"enabled", false}});  // no cycles here
    TDM dm({});
    TFormDesktop desktop(dm, OutputMode::DesktopBackground);
    desktop.LoadSettings();
    Scene& scene = desktop.Composer()->GetScene();
    const int twice = AddPicture(scene, {1800, 550, 200, 200}, 120, "twice as far");
    AddPicture(scene, {1500, 250, 200, 200}, 240, "where the point itself is");
    AddLinkLabel(scene, {1460, 180, 40, 40}, "https://example.org/twice");
    AddLinkLabel(scene, {1360, 80, 40, 40}, "https://example.org/once");
    desktop.ShowOnDesktop();
    DesktopMonitorWindow& rightWindow = *desktop.Windows()[1];
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&rightWindow));

    QTest::mouseMove(&rightWindow, QPoint(300, 300));
    EXPECT_EQ(scene.PictureOrder().constLast(), twice) << "the picture under the mouse came up";
    QHelpEvent help(QEvent::ToolTip, QPoint(300, 300), rightWindow.mapToGlobal(QPoint(300, 300)));
    QApplication::sendEvent(&rightWindow, &help);
    EXPECT_EQ(QToolTip::text(), "twice as far");
    QToolTip::hideText();

    // (100, 100) is the scene's (1480, 200): the label there opens its link.
    OpenedUrls opened;
    QDesktopServices::setUrlHandler("https", &opened, "Open");
    QTest::mouseClick(&rightWindow, Qt::LeftButton, {}, QPoint(100, 100));
    QDesktopServices::unsetUrlHandler("https");
    EXPECT_EQ(opened.urls, QStringList{"https://example.org/twice"});
}

#include "DesktopMonitorsScaledTest.moc"

// The desktop over two monitors of the offscreen platform (TwoScreens.json, which ctest names:
// "L", 1280x1024, left of "R", 1920x1080): in view one full-screen window per monitor, each
// painting its part of the one scene and taking the mouse and keys in scene coordinates; out of
// view no window at all, while the cycles go on.
#include "TFormDesktop.h"

#include "DesktopWindowPictures.h"
#include "ImageButton.h"
#include "InputWatch.h"
#include "PollUntil.h"
#include "QtPrinters.h"
#include "ScopedEnvironment.h"
#include "TDM.h"
#include "TempProfile.h"
#include "TestStore.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// The scene's full size: 1280 + 1920 = 3200 wide for the two monitors side by side, and 1080 high
// for the taller one. Scene renders and the wallpaper file are expected at this size.
const QSize VirtualScreen(3200, 1080);

// Each test gets a fresh temporary profile, and it stops before its body unless the platform
// reports exactly two screens.
class DesktopMonitors : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps gtest from running the test body, so no test reads a
        // second screen that does not exist.
        ASSERT_EQ(QGuiApplication::screens().size(), 2)
            << "run through ctest, which gives the offscreen platform TwoScreens.json";
    }

    // This profile lives as long as the test; the out-of-view test puts its photo folder under its
    // Root().
    TempProfile m_profile;
};

// Checks every window the desktop holds, not just the ones a test showed. A failure names the
// window by its accessible name, which carries the screen's name.
void ExpectNoneVisible(const TFormDesktop& desktop) {
    for (const DesktopMonitorWindow* window : desktop.Windows())
        EXPECT_FALSE(window->isVisible()) << window->accessibleName().toStdString();
}

// Returns the first visible top-level QMenu, or nullptr when none is open, so callers assert on
// null before using it.
QMenu* OpenMenu() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->isVisible()) return menu;
    return nullptr;
}

// Counts the Paint events that reach the objects it is installed on. It returns false, so every
// paint still goes ahead.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

}  // namespace

// Windows exist from construction but stay hidden until ShowOnDesktop; HideFromView unmaps them
// all again.
TEST_F(DesktopMonitors, InViewEachMonitorHasAFullScreenWindowThatPaintsItsPartOfTheScene) {
    TestStore::Write("DesktopBackground", {{"enabled", false}});  // no cycles here
    TDM dm({});
    TFormDesktop desktop(dm, OutputMode::DesktopBackground);
    desktop.LoadSettings();
    Scene& scene = desktop.Composer()->GetScene();
    // Spans x 1000 to 1600 over the border at 1280: 280 pixels on the left monitor and 320 on the
    // right, so both windows must join it seamlessly.
    AddPicture(scene, {1000, 100, 600, 400}, 0, "across the monitors' edge");
    // Wholly on the right monitor: x 2600 to 2900 in the scene is 1320 to 1620 in the right
    // window.
    AddPicture(scene, {2600, 700, 300, 300}, 200, "on the right");
    const QList<DesktopMonitorWindow*> windows = desktop.Windows();
    const QList<QScreen*> screens = QGuiApplication::screens();
    // The loop below pairs windows[i] with screens[i], so both lists must be the same length and
    // in the same order.
    ASSERT_EQ(windows.size(), screens.size());
    ExpectNoneVisible(desktop);

    desktop.ShowOnDesktop();
    EXPECT_TRUE(desktop.OnScreen());
    for (int i = 0; i < windows.size(); ++i) {
        DesktopMonitorWindow& window = *windows[i];
        SCOPED_TRACE(screens[i]->name().toStdString());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_TRUE(window.isFullScreen());
        EXPECT_EQ(window.screen(), screens[i]);
        EXPECT_EQ(window.geometry(), screens[i]->geometry());
        EXPECT_EQ(window.accessibleName(), "Tilevista (" + screens[i]->name() + ")");
        // Renders the whole 3200x1080 scene and crops the window's Area. A window drawing from the
        // wrong offset shows a gradient that does not match pixel for pixel.
        ExpectShowsItsPart(window, scene, VirtualScreen);
    }

    desktop.HideFromView();
    EXPECT_FALSE(desktop.OnScreen());
    ExpectNoneVisible(desktop);
}

// The right monitor's window at (300, 300) is the scene's (1580, 300): the picture there comes
// up, its caption is the hint, and a right click opens the menu on that window.
TEST_F(DesktopMonitors, TheMouseOnEachWindowActsOnThePictureUnderItInTheScene) {
    TestStore::Write("DesktopBackground", {{"enabled", false}});
    TDM dm({});
    TFormDesktop desktop(dm, OutputMode::DesktopBackground);
    desktop.LoadSettings();
    Scene& scene = desktop.Composer()->GetScene();
    // Covers x 1500 to 1700, so the scene point (1580, 300) under the right window's (300, 300)
    // lies inside it.
    const int right = AddPicture(scene, {1500, 250, 200, 200}, 120, "the right one");
    // Being added last, it ends PictureOrder. The right one can only become last there if the
    // mouse brings it up.
    AddPicture(scene, {250, 250, 200, 200}, 240, "the left one");  // in front
    desktop.ShowOnDesktop();
    const QList<DesktopMonitorWindow*> windows = desktop.Windows();
    for (DesktopMonitorWindow* window : windows) ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // Windows() follows the order of the screens (see the first test), so index 1 is the right
    // monitor "R".
    DesktopMonitorWindow& rightWindow = *windows[1];

    // (300, 300) plus the right window's offset of 1280 is the scene's (1580, 300).
    QTest::mouseMove(&rightWindow, QPoint(300, 300));
    EXPECT_EQ(scene.PictureOrder().constLast(), right) << "the picture under the mouse came up";
    ExpectShowsItsPart(rightWindow, scene, VirtualScreen);

    // A tool-tip event carries both the local point and the global one, taken here from the
    // window's own mapping.
    QHelpEvent help(QEvent::ToolTip, QPoint(300, 300), rightWindow.mapToGlobal(QPoint(300, 300)));
    QApplication::sendEvent(&rightWindow, &help);
    EXPECT_EQ(QToolTip::text(), "the right one");
    // Hidden so that no later check sees the text left over from this hint.
    QToolTip::hideText();

    for (DesktopMonitorWindow* window : windows) {
        SCOPED_TRACE(window->accessibleName().toStdString());
        // (600, 600) misses both pictures in either window. It is scene (600, 600) on the left and
        // (1880, 600) on the right.
        QTest::mouseClick(window, Qt::RightButton, {}, QPoint(600, 600));
        QMenu* menu = OpenMenu();
        ASSERT_NE(menu, nullptr) << "no menu";
        EXPECT_EQ(menu->windowHandle()->transientParent(), window->windowHandle())
            << "the menu belongs to the window clicked";
        // Closed before the next window is clicked; otherwise OpenMenu could return this menu
        // again.
        menu->hide();
    }
}

TEST_F(DesktopMonitors, EscOnEitherWindowHidesThemAllAndClosingEitherEndsTheDesktop) {
    TestStore::Write("DesktopBackground", {{"enabled", false}});
    TDM dm({});
    TFormDesktop desktop(dm, OutputMode::DesktopBackground);
    desktop.LoadSettings();
    const QList<DesktopMonitorWindow*> windows = desktop.Windows();
    for (DesktopMonitorWindow* window : windows) {
        SCOPED_TRACE(window->accessibleName().toStdString());
        // Shown again on every pass, because the previous pass's Esc hid everything.
        desktop.ShowOnDesktop();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // Made on each pass so that the count covers this window's Esc alone.
        QSignalSpy toTray(&desktop, &TFormDesktop::minimizedToTray);
        QTest::keyClick(window, Qt::Key_Escape);
        EXPECT_EQ(toTray.size(), 1);
        EXPECT_FALSE(desktop.OnScreen());
        ExpectNoneVisible(desktop);
    }

    // The compositor or the user closed one of them (Alt+F4): the program ends.
    desktop.ShowOnDesktop();
    QSignalSpy closed(&desktop, &TFormDesktop::closed);
    // Only the right window is closed, yet the desktop emits closed once and the left window is
    // unmapped too.
    windows[1]->close();
    EXPECT_EQ(closed.size(), 1);
    ExpectNoneVisible(desktop);
}

// Each window holds its monitor's own buttons and lines; a real mouse move, here from one window
// to the other, shows the buttons of both.
TEST_F(DesktopMonitors, EachMonitorHasItsOwnButtonsAndLinesThatAMoveOverEitherShows) {
    TestStore::Write("DesktopBackground", {{"enabled", false}});
    TDM dm({});
    TFormDesktop desktop(dm, OutputMode::DesktopBackground);
    desktop.LoadSettings();
    // The watch asks two things through callbacks: whether the desktop is in view and whether its
    // controls are already shown. Its showControls signal is wired to SetControlsShown.
    InputWatch watch(RunMode::Normal,
                     {[&] { return desktop.OnScreen(); }, [&] { return desktop.ControlsShown(); }});
    QObject::connect(&watch, &InputWatch::showControls, [&] { desktop.SetControlsShown(true); });
    // An application-wide filter sees the input of both windows, which a move from one to the
    // other needs.
    qApp->installEventFilter(&watch);
    desktop.ShowOnDesktop();
    // The order is that of each window's buttons: close, minimise, settings and next background.
    const QStringList hints{dm.Translate("TFormDesktop.imagePlusExit.Hint"),
                            dm.Translate("TFormDesktop.imagePlusMinimize.Hint"),
                            dm.Translate("TFormDesktop.imagePlusSettings.Hint"),
                            dm.Translate("TFormDesktop.imagePlusNextDesktopBackground.Hint")};
    const QList<DesktopMonitorWindow*> windows = desktop.Windows();
    for (DesktopMonitorWindow* window : windows) {
        SCOPED_TRACE(window->accessibleName().toStdString());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        const QList<ImageButton*> buttons = window->findChildren<ImageButton*>();
        ASSERT_EQ(buttons.size(), 4);
        EXPECT_EQ(buttons[0]->geometry().topRight(), QPoint(window->width() - 1, 0))
            << "close at the monitor's top-right corner";
        for (int b = 0; b < 4; ++b) {
            EXPECT_EQ(buttons[b]->accessibleName(), hints[b]);
            // Buttons exist on each window from the start, but stay hidden until the controls are
            // asked for.
            EXPECT_FALSE(buttons[b]->isVisible());
        }
    }

    // The first move only records where the mouse is; the next one is two monitors' widths apart
    // on the screen, though at the same place of its own window.
    QTest::mouseMove(windows[0]->windowHandle(), QPoint(500, 500));
    // Globally the two points are (500, 500) on the left and (1780, 510) on the right, a real move
    // although the local points are only 10 pixels apart.
    QTest::mouseMove(windows[1]->windowHandle(), QPoint(500, 510));
    EXPECT_TRUE(desktop.ControlsShown());
    // One call puts the line on every window, not only on the one that was moved over.
    desktop.ShowError("The account stopped working");
    for (DesktopMonitorWindow* window : windows) {
        SCOPED_TRACE(window->accessibleName().toStdString());
        for (const ImageButton* button : window->findChildren<ImageButton*>())
            EXPECT_TRUE(button->isVisible());
        const QLabel* error = nullptr;
        for (const QLabel* line : window->findChildren<QLabel*>())
            if (line->isVisible() && line->text() == "The account stopped working") error = line;
        ASSERT_NE(error, nullptr);
        // Half of each monitor's own height: 512 on the left and 540 on the right. The tolerance
        // of 1 allows for rounding.
        EXPECT_NEAR(error->geometry().center().y(), window->height() / 2, 1)
            << "centred on its own monitor";
    }
}

// A computer photo in a frame on the right monitor, composed while the desktop is out of view.
TEST_F(DesktopMonitors, OutOfViewNoWindowIsMappedWhileTheCyclesWriteTheWallpaper) {
    // No desktop to hand the wallpaper to: the file is written all the same.
    const ScopedEnvironment noX("DISPLAY", std::nullopt);
    const ScopedEnvironment noWayland("WAYLAND_DISPLAY", std::nullopt);
    const ScopedEnvironment noDesktop("XDG_CURRENT_DESKTOP", std::nullopt);
    // The folder is under the test's profile, so it goes away with it.
    const QString folder = m_profile.Root() + "/photos";
    QDir().mkpath(folder);
    QImage photo(320, 240, QImage::Format_RGB32);
    photo.fill(QColor(200, 40, 40));
    ASSERT_TRUE(photo.save(folder + "/p.png"));
    TestStore::AddDataSource("{pc}", ComputerPhotosSource);
    TestStore::AddPhotoFolder("{pc}", "{D}", folder, false);
    TestStore::AddFrame(OutputMode::DesktopBackground, "{F}", true, {"{S}"});
    // x 1400 to 2200 and y 100 to 700 lie wholly on the right monitor, which starts at x 1280.
    const QRect frame(1400, 100, 800, 600);
    TestStore::Write("DesktopBackground\\Frames\\{F}", {{"left", frame.left()},
                                                        {"top", frame.top()},
                                                        {"width", frame.width()},
                                                        {"height", frame.height()}});
    TestStore::AddSubFrame("{S}", true, 3, "{pc}");
    TestStore::Write("SubFrames\\{S}\\3\\GeneralPhotos", {{"photoMode", 1}, {"numberOfPhotos", 1}});
    TDM dm({});
    // Started before the desktop is built, so the stored source and frame are in place for its
    // cycles.
    dm.StartUp();
    TFormDesktop desktop(dm, OutputMode::DesktopBackground);
    desktop.LoadSettings();
    PaintCounter counter;
    // Installed before any cycle can run, so that a single paint of either window during the
    // cycles is counted.
    for (DesktopMonitorWindow* window : desktop.Windows()) window->installEventFilter(&counter);
    QSignalSpy cycles(desktop.Composer(), &DesktopComposer::cycleCompleted);
    QSignalSpy wallpapers(desktop.Composer(), &DesktopComposer::wallpaperProduced);

    // Waits up to 15000 ms for the first wallpaper; the cycles run by themselves since nothing is
    // shown.
    ASSERT_TRUE(PollUntil([&] { return !wallpapers.isEmpty(); }, 15000)) << "no wallpaper";
    ASSERT_FALSE(cycles.isEmpty());
    EXPECT_TRUE(cycles.first().at(0).toBool()) << "the photo was shown";
    EXPECT_TRUE(wallpapers.first().at(0).value<WallpaperOutcome>().written);
    // The file covers the whole scene, 3200x1080, not one monitor.
    EXPECT_EQ(QImage(desktop.Composer()->WallpaperPath()).size(), VirtualScreen);
    ExpectNoneVisible(desktop);
    EXPECT_EQ(counter.paints, 0) << "nothing is painted out of view";

    // The frame's next-picture button stands at its corner in the right monitor's window.
    const QList<DesktopMonitorWindow*> windows = desktop.Windows();
    // The left monitor holds no part of the frame, so it keeps only its four own buttons, while
    // the right gets one more.
    EXPECT_EQ(windows[0]->findChildren<ImageButton*>().size(), 4);
    const QList<ImageButton*> onRight = windows[1]->findChildren<ImageButton*>();
    EXPECT_EQ(onRight.size(), 5);
    const QString nextHint = dm.Translate("TFormDesktop.nextSubFrameButton.Hint");
    const auto next = std::find_if(onRight.begin(), onRight.end(), [&](const ImageButton* b) {
        return b->accessibleName() == nextHint;
    });
    ASSERT_NE(next, onRight.end()) << "no button named by its hint";
    // The frame's bottom-right (2199, 699) minus the right window's Area origin (1280, 0) gives
    // (919, 699) in window coordinates.
    EXPECT_EQ((*next)->geometry().bottomRight(),
              frame.bottomRight() - windows[1]->Area().topLeft());

    // Coming into view, each window shows the scene as the cycle left it.
    desktop.ShowOnDesktop();
    for (DesktopMonitorWindow* window : windows) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // The scene is read after showing, so the windows must match what the cycle composed while
        // no window was mapped.
        ExpectShowsItsPart(*window, desktop.Composer()->GetScene(), VirtualScreen);
    }
}

// As main() wires it: a key on either window, or a real move from one to the other, ends it.
TEST_F(DesktopMonitors, TheScreensaverCoversEachMonitorAndEndsOnAKeyOrAMoveAcrossThem) {
    TestStore::Write("ScreenSaver", {{"enabled", false}});
    // Each case builds its own saver and watch below, so one case's close cannot affect the next.
    const struct {
        const char* what;
        std::function<void(const QList<DesktopMonitorWindow*>&)> input;
    } cases[] = {
        {"a key on the right",
         [](const QList<DesktopMonitorWindow*>& windows) {
             QTest::keyClick(windows[1]->windowHandle(), Qt::Key_A);
         }},
        {"a move from the left to the right",
         [](const QList<DesktopMonitorWindow*>& windows) {
             QTest::mouseMove(windows[0]->windowHandle(), QPoint(500, 500));
             QTest::mouseMove(windows[1]->windowHandle(), QPoint(500, 510));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TDM dm({"/S"});
        TFormDesktop saver(dm, OutputMode::ScreenSaver);
        saver.LoadSettings();
        // In screen saver mode the watch only asks whether the saver is in view; the controls
        // callback is left empty.
        InputWatch watch(RunMode::ScreenSaver, {[&] { return saver.OnScreen(); }, {}});
        // Ending the saver is wired straight to Close, so closed must come from the watch and
        // nothing else.
        QObject::connect(&watch, &InputWatch::endScreenSaver, &saver, &TFormDesktop::Close);
        qApp->installEventFilter(&watch);
        QSignalSpy closed(&saver, &TFormDesktop::closed);
        saver.ShowOnDesktop();
        const QList<DesktopMonitorWindow*> windows = saver.Windows();
        const QList<QScreen*> screens = QGuiApplication::screens();
        ASSERT_EQ(windows.size(), screens.size());
        for (int i = 0; i < windows.size(); ++i) {
            DesktopMonitorWindow& window = *windows[i];
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            EXPECT_TRUE(window.isFullScreen());
            EXPECT_EQ(window.geometry(), screens[i]->geometry());
            // Each window stays on top, hides the cursor and carries no buttons, unlike the
            // desktop background mode.
            EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
            EXPECT_EQ(window.cursor().shape(), Qt::BlankCursor);
            EXPECT_TRUE(window.findChildren<ImageButton*>().isEmpty()) << "no buttons";
        }
        c.input(windows);
        // Exactly one closed signal for either input, and afterwards no window of the saver is
        // left mapped.
        EXPECT_EQ(closed.size(), 1);
        ExpectNoneVisible(saver);
    }
}

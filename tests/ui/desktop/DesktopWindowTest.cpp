// The desktop window on the offscreen platform: its per-monitor controls, the error line that an
// account problem brings, Esc, the popup menu away from a photo and the forwarded settings round
// trip.
#include "TFormDesktop.h"

#include "CacheFiles.h"
#include "CommandLineForwarding.h"
#include "ImageButton.h"
#include "PictureCache.h"
#include "PollUntil.h"
#include "RunMode.h"
#include "ScopedEnvironment.h"
#include "SourceCaches.h"
#include "TDM.h"
#include "TempProfile.h"
#include "TestStore.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// The popup menu the window opened, if one is in view.
QMenu* OpenMenu() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->isVisible()) return menu;
    return nullptr;
}

QAction* Entry(QMenu& menu, const QString& name) {
    for (QAction* action : menu.actions())
        if (action->objectName() == name) return action;
    return nullptr;
}

}  // namespace

TEST(DesktopWindow, ButtonsAndLinesStandOnTheMonitorAndShowWhenAsked) {
    TempProfile profile;
    TestStore::Write("DesktopBackground", {{"enabled", false}});  // no cycles here
    TDM dm({});
    TFormDesktop desktop(dm, OutputMode::DesktopBackground);
    desktop.LoadSettings();
    desktop.ShowOnDesktop();
    const QRect monitor = QGuiApplication::primaryScreen()->geometry();
    ASSERT_EQ(desktop.Windows().size(), 1);
    DesktopMonitorWindow& window = *desktop.Windows().first();

    const QList<ImageButton*> buttons = window.findChildren<ImageButton*>();
    ASSERT_EQ(buttons.size(), 4) << "close, minimise, settings, play";
    const QSize side = buttons[0]->size();
    EXPECT_EQ(side, QSize(32, 32)) << "the size of the normal picture";
    // Close at the top-right corner; minimise left of it; settings below that; play below close.
    EXPECT_EQ(buttons[0]->geometry().topRight(), QPoint(monitor.width() - 1, 0));
    EXPECT_EQ(buttons[1]->geometry().topRight(), QPoint(monitor.width() - 1 - side.width(), 0));
    EXPECT_EQ(buttons[2]->pos(), QPoint(monitor.width() - 2 * side.width(), side.height()));
    EXPECT_EQ(buttons[3]->pos(), QPoint(monitor.width() - side.width(), side.height()));
    for (const ImageButton* button : buttons) EXPECT_FALSE(button->isVisible());
    desktop.SetControlsShown(true);
    for (const ImageButton* button : buttons) EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(desktop.ControlsShown());

    QSignalSpy problems(&dm, &TDM::accountProblem);
    dm.ReportAccountProblem("Facebook", "Ann");
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems.first().at(1).toBool()) << "the warning is on by default";
    desktop.ShowError(
        dm.Translate("TDM.error.InvalidAccount.Title", problems.first().at(0).toStringList()));
    bool shown = false;
    for (const QLabel* line : window.findChildren<QLabel*>())
        if (line->isVisible() && line->text() == "The Facebook account Ann stopped working")
            shown = true;
    EXPECT_TRUE(shown);

    TestStore::Write("General", {{"WarningIfAccountHasAProblem", false}});
    dm.ReportAccountProblem("Facebook", "Ann");
    EXPECT_FALSE(problems.last().at(1).toBool());

    QSignalSpy toTray(&desktop, &TFormDesktop::minimizedToTray);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(toTray.size(), 1);
    EXPECT_FALSE(desktop.OnScreen());
    EXPECT_FALSE(window.isVisible()) << "out of view is unmapped";
}

// Nothing composed: every point of the window is an empty monitor.
TEST(DesktopWindow, ARightClickAwayFromAPhotoOffersSettingsAndExit) {
    TempProfile profile;
    TestStore::Write("DesktopBackground", {{"enabled", false}});
    TDM dm({});
    TFormDesktop desktop(dm, OutputMode::DesktopBackground);
    desktop.LoadSettings();
    desktop.ShowOnDesktop();
    DesktopMonitorWindow& window = *desktop.Windows().first();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QTest::mouseClick(&window, Qt::RightButton, {}, QPoint(300, 300));
    QMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr) << "no menu away from a photo";
    for (const char* name : {"PopUpMenuItemGeneralSettings", "PopUpMenuItemGeneralExit"}) {
        const QAction* entry = Entry(*menu, name);
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_TRUE(entry->isVisible() && entry->isEnabled()) << name;
    }
    for (const char* name : {"PopUpMenuItemPhotoSaveAs", "PopUpMenuItemFacebookLike"})
        EXPECT_FALSE(Entry(*menu, name)->isVisible()) << name;
    menu->hide();
}

// Esc goes down on what is in front and comes up on the window once that closed: only an Esc the
// window saw go down sends it to the tray.
TEST(DesktopWindow, EscThatClosedAMenuOrABoxLeavesTheDesktopInView) {
    TempProfile profile;
    TestStore::Write("DesktopBackground", {{"enabled", false}});
    TDM dm({});
    TFormDesktop desktop(dm, OutputMode::DesktopBackground);
    desktop.LoadSettings();
    DesktopMonitorWindow& window = *desktop.Windows().first();
    QMessageBox box(QMessageBox::Question, "Tilevista", "Exit?", QMessageBox::Yes | QMessageBox::No,
                    &window);
    const struct {
        const char* what;
        std::function<QWidget*()> open;  // what is in front when Esc goes down
        bool toTray;
    } cases[] = {
        {"the window itself", [&]() -> QWidget* { return &window; }, true},
        {"a box",
         [&]() -> QWidget* {
             box.open();
             return &box;
         },
         false},
        {"the popup menu",
         [&]() -> QWidget* {
             QTest::mouseClick(&window, Qt::RightButton, {}, QPoint(300, 300));
             return OpenMenu();
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        desktop.ShowOnDesktop();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QSignalSpy toTray(&desktop, &TFormDesktop::minimizedToTray);
        QWidget* front = c.open();
        ASSERT_NE(front, nullptr);
        QTest::keyPress(front, Qt::Key_Escape);
        if (front != &window) EXPECT_FALSE(front->isVisible()) << "Esc closes it";
        QTest::keyRelease(&window, Qt::Key_Escape);
        EXPECT_EQ(toTray.size(), c.toTray ? 1 : 0);
        EXPECT_EQ(desktop.OnScreen(), !c.toTray);
        EXPECT_EQ(window.isVisible(), !c.toTray);
    }
}

// A second start with "/C" runs the settings round trip in this instance (the stand-in settings
// window closes itself), after which the desktop plays as after the settings button.
TEST(DesktopWindow, AForwardedSettingsRoundTripStartsPlaying) {
    TempProfile profile;
    TestStore::Write("DesktopBackground", {{"enabled", false}});  // it does not play by itself
    const ScopedEnvironment closes("TILEVISTA_STAND_IN_SETTINGS_OPEN_MS", "100");
    TDM dm({});
    auto claimed = platform::InstanceChannel::Claim(ClientWindowClass);
    auto* channel = std::get_if<std::unique_ptr<platform::InstanceChannel>>(&claimed);
    ASSERT_NE(channel, nullptr);
    ASSERT_FALSE((*channel)->Listen());
    TFormDesktop desktop(dm, OutputMode::DesktopBackground);
    desktop.LoadSettings();
    desktop.AttachChannel(std::move(*channel));
    ASSERT_FALSE(desktop.Composer()->Playing());

    // Sent as a second start sends it, with a bound on the answer so that a fault ends the test.
    std::atomic<bool> answered = false, done = false;
    std::thread secondStart([&] {
        answered = platform::InstanceChannel::Send(
                       ClientWindowClass, {ForwardingMagic, BuildForwardBuffer({"/c:1234"})}, 1000,
                       10000) == 1u;
        done = true;
    });
    const bool ended = PollUntil([&] { return done.load(); }, 15000);
    secondStart.join();
    ASSERT_TRUE(ended);
    EXPECT_TRUE(answered);
    EXPECT_TRUE(desktop.Composer()->Playing());
    EXPECT_FALSE(desktop.OnScreen()) << "back in the tray afterwards";
}

namespace {

// A left click on an Instagram photo of the live desktop opens the details window on the photo
// page (the stand-in route says so on standard output).
TEST(DesktopWindow, ALeftClickOnAnInstagramPhotoOpensItsDetails) {
    TempProfile profile;
    TestStore::Write("Instagram\\Accounts\\acct", {{"username", "me"}});
    TestStore::AddDataSource("{ig}", InstagramPhotosSource, {{"id", "acct"}});
    TestStore::AddFrame(OutputMode::DesktopBackground, "{F}", true, {"{S}"});
    TestStore::Write("DesktopBackground\\Frames\\{F}",
                     {{"left", 0}, {"top", 0}, {"width", 300}, {"height", 300}});
    TestStore::AddSubFrame("{S}", true, 2, "{ig}");
    TestStore::Write("SubFrames\\{S}\\2\\GeneralPhotos", {{"photoMode", 1}, {"numberOfPhotos", 1}});
    TDM dm({});
    TInstagramPhoto photo;
    photo.id = "m1";
    photo.type = "image";
    photo.user.id = "77";
    photo.user.username = "anna";
    photo.images.low_resolution.url = "http://127.0.0.1:1/m1.jpg";
    photo.images.standard_resolution.url = photo.images.low_resolution.url;
    photo.cache_name = MD5Name(photo.images.low_resolution.url);
    ASSERT_TRUE(SaveValue(SourceCacheFile(InstagramPhotosSource, "{ig}", "acct", dm.Folders()),
                          TInstagramPhotos{photo}));
    QDir().mkpath(dm.Folders().instagramImages);
    QImage picture(120, 90, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    ASSERT_TRUE(picture.save(dm.Folders().instagramImages +
                             MD5Name(photo.images.low_resolution.url) + ".jpg"));
    dm.StartUp(TDM::UpdateCheckAtStart::None);

    TFormDesktop desktop(dm, OutputMode::DesktopBackground);
    desktop.LoadSettings();
    QSignalSpy cycles(desktop.Composer(), &DesktopComposer::cycleCompleted);
    desktop.ShowOnDesktop();
    DesktopMonitorWindow& window = *desktop.Windows().first();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(cycles.wait(30000));
    const Scene& scene = desktop.Composer()->GetScene();
    QPoint onPhoto(-1, -1);
    for (const int id : scene.PictureOrder())
        if (!scene.Picture(id)->background) onPhoto = scene.Picture(id)->Bounds().center();
    ASSERT_NE(onPhoto, QPoint(-1, -1))
        << dm.FindDataSource("{ig}")->instagramPhotos.size() << " photos, produced "
        << cycles.first().first().toBool() << " pictures " << scene.PictureOrder().size();

    testing::internal::CaptureStdout();
    QTest::mouseClick(&window, Qt::LeftButton, {}, onPhoto);
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("instagram details opened on m1 page 0"), std::string::npos) << said;
}

}  // namespace

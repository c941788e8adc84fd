// The program on a desktop without a notification area: Xvfb with two monitors and no tray host,
// the desktop's notification service faked on a bus of the test's own.
#include "DbusDaemon.h"
#include "FakeNotifications.h"
#include "PollUntil.h"
#include "TempProfile.h"
#include "XvfbServer.h"

#include <QProcess>
#include <QRegion>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// The part of the screen that the program's windows in view cover.
QRegion CoveredByTheProgram(XvfbServer& server) {
    QRegion covered;
    for (const QRect& window : server.WindowsInView("Tilevista")) covered += window;
    return covered & QRect(QPoint(0, 0), LeftOfPrimary::Screen);
}

}  // namespace

// Without a tray the program still starts, says once where its actions are, stays out of view
// at logon, and the command line brings the live desktop.
TEST(NoTray, ALogonStartSaysOnceWhereTheActionsAreAndTheCommandLineBringsTheDesktop) {
    for (const char* tool : {"Xvfb", "xwininfo"})
        if (QStandardPaths::findExecutable(tool).isEmpty())
            GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
    if (!DbusDaemon::Installed()) GTEST_SKIP() << "dbus-daemon is not installed";
    const auto server = XvfbServer::StartLeftOfPrimary();
    ASSERT_TRUE(server) << "Xvfb did not start with two monitors";
    DbusDaemon bus;
    ASSERT_FALSE(bus.Address().isEmpty());
    FakeNotifications notifications(bus.Address());
    ASSERT_TRUE(notifications.Registered());
    TempProfile profile;
    QProcessEnvironment environment = profile.Environment();
    environment.insert("DISPLAY", server->Display());
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("DBUS_SESSION_BUS_ADDRESS", bus.Address());
    // Nothing to compose and no wizard: both sets of frames are off.
    for (const char* output : {"DesktopBackground", "ScreenSaver"}) {
        QProcess set;
        set.setProcessEnvironment(environment);
        set.start(BuiltProgram("tilevista-settings"), {"set", output, "enabled", "--dword", "0"});
        ASSERT_TRUE(set.waitForFinished(10000) && set.exitCode() == 0);
    }

    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(BuiltProgram("tilevista"), {"/L"});
    ASSERT_TRUE(program.waitForStarted());
    ASSERT_TRUE(PollUntil([&] { return !notifications.Notifications().isEmpty(); }, 20000))
        << "no notification said where the actions are";
    const QString notice = notifications.Notifications().first();
    EXPECT_TRUE(notice.startsWith("Tilevista | Tilevista is running without a tray icon | "))
        << notice.toStdString();
    EXPECT_TRUE(notice.contains("tilevista --live")) << notice.toStdString();
    EXPECT_TRUE(CoveredByTheProgram(*server).isEmpty()) << "a logon start stays out of view";

    QProcess live;
    live.setProcessEnvironment(environment);
    live.start(BuiltProgram("tilevista"), {"--live"});
    ASSERT_TRUE(live.waitForFinished(10000));
    EXPECT_EQ(live.exitCode(), 0);
    const QRegion screen = QRegion(LeftOfPrimary::Left) + LeftOfPrimary::Primary;
    EXPECT_TRUE(
        PollUntil([&] { return screen.subtracted(CoveredByTheProgram(*server)).isEmpty(); }, 10000))
        << "the live desktop did not cover both monitors";
    EXPECT_EQ(notifications.Notifications().size(), 1) << "said once";

    program.terminate();
    EXPECT_TRUE(program.waitForFinished(10000));
}

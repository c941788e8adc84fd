// The screensaver started for real on an X server of its own, the user's mouse and keys sent
// with xdotool: what ends it and what does not, and whether it holds the desktop's own screensaver.
#include "DbusDaemon.h"
#include "FakeScreenSaver.h"
#include "PollUntil.h"
#include "TempProfile.h"
#include "X11TestWindow.h"
#include "XvfbServer.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// One input scenario: the xdotool commands sent once the screensaver covers the screen, and
// whether the process must then end.
struct Case {
    const char* what;
    QList<QStringList> input;  // xdotool commands, after the screensaver is in view
    bool ends;
};

// Lets gtest print a case by its description in failure messages.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.what;
}

class ScreenSaverTest : public ::testing::TestWithParam<Case> {};

// True only when the root tree lists a Tilevista window of exactly 1920x1080 at 0,0, the whole
// single-monitor server; false also when xwininfo gives no output.
bool Covering(XvfbServer& server) {
    const auto tree = server.ClientOutput("xwininfo", {"-root", "-tree"});
    return tree && tree->contains("\"Tilevista\": (\"tilevista\" \"Tilevista\")  1920x1080+0+0");
}

}  // namespace

TEST_P(ScreenSaverTest, EndsOnAKeyOrARealMouseMoveOnly) {
    for (const char* tool : {"Xvfb", "xdotool", "xwininfo"})
        if (QStandardPaths::findExecutable(tool).isEmpty())
            GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
    const Case& c = GetParam();
    // The size matches the geometry that Covering looks for.
    XvfbServer server({1920, 1080});
    ASSERT_FALSE(server.Display().isEmpty());
    // Puts the pointer at a known place before the screensaver starts, so no case begins from an
    // unknown position.
    ASSERT_TRUE(server.RunClient("xdotool", {"mousemove", "10", "10"}));
    TempProfile profile;
    QProcessEnvironment environment = profile.Environment();
    environment.insert("DISPLAY", server.Display());
    environment.insert("QT_QPA_PLATFORM", "xcb");
    QProcess saver;
    saver.setProcessEnvironment(environment);
    saver.start(BuiltProgram("tilevista"), {"/S"});
    ASSERT_TRUE(saver.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    while (!Covering(server) && waited.elapsed() < 20000) QThread::msleep(100);
    ASSERT_TRUE(Covering(server)) << "the screensaver did not cover the screen";
    // A short pause after the screensaver shows, before any input is sent.
    QThread::msleep(300);

    for (const QStringList& command : c.input) {
        ASSERT_TRUE(server.RunClient("xdotool", command)) << command.join(' ').toStdString();
        // Spaces the commands, so each one arrives on its own.
        QThread::msleep(150);
    }
    // A case that must end gets 10 s; a case that must not gets 1.5 s, which is the span in which
    // no ending may happen.
    const bool ended = saver.waitForFinished(c.ends ? 10000 : 1500);
    EXPECT_EQ(ended, c.ends);
    if (ended) {
        EXPECT_EQ(saver.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(saver.exitCode(), 0);
    } else {
        // A screensaver still running is ended, so it does not outlive the X server.
        saver.terminate();
        saver.waitForFinished(10000);
    }
}

// Trace of the cases: 500,500 only records; 503,503 is three pixels on both axes and ends it;
// 501,501 is one pixel; 1400,501 is far in x but one pixel in y; a click without a further move
// ends nothing. The last argument names each test by its what.
INSTANTIATE_TEST_SUITE_P(
    UserInput, ScreenSaverTest,
    ::testing::Values(
        Case{"AnyKey", {{"key", "a"}}, true},
        Case{"TheFirstMoveOnlyRecords", {{"mousemove", "500", "500"}}, false},
        Case{"ALaterDiagonalMoveOfThreePixels",
             {{"mousemove", "500", "500"}, {"mousemove", "503", "503"}},
             true},
        Case{"OnePixel", {{"mousemove", "500", "500"}, {"mousemove", "501", "501"}}, false},
        Case{"FarButLevel", {{"mousemove", "500", "500"}, {"mousemove", "1400", "501"}}, false},
        Case{"AClickAlone", {{"mousemove", "500", "500"}, {"click", "1"}}, false}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.what); });

// Over two monitors: one full-screen window on each; a key ends it.
TEST(ScreenSaverOnTwoMonitors, CoversEachWithAWindowOfItsOwnAndEndsOnAKey) {
    for (const char* tool : {"Xvfb", "xdotool", "xwininfo"})
        if (QStandardPaths::findExecutable(tool).isEmpty())
            GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
    const auto server = XvfbServer::StartLeftOfPrimary();
    ASSERT_TRUE(server) << "Xvfb did not start with two monitors";
    TempProfile profile;
    QProcessEnvironment environment = profile.Environment();
    environment.insert("DISPLAY", server->Display());
    environment.insert("QT_QPA_PLATFORM", "xcb");
    QProcess saver;
    saver.setProcessEnvironment(environment);
    saver.start(BuiltProgram("tilevista"), {"/S"});
    ASSERT_TRUE(saver.waitForStarted());
    // QList comparison is order-sensitive, so the windows must come back exactly as these two
    // monitor rectangles, left first.
    const QList<QRect> both{LeftOfPrimary::Left, LeftOfPrimary::Primary};
    EXPECT_TRUE(PollUntil([&] { return server->WindowsInView("Tilevista") == both; }, 20000))
        << "the screensaver did not cover each monitor with a window";
    ASSERT_TRUE(server->RunClient("xdotool", {"key", "a"}));
    EXPECT_TRUE(saver.waitForFinished(10000)) << "a key did not end it";
    // Ends a screensaver the key did not end, so it does not outlive the server.
    if (saver.state() != QProcess::NotRunning) {
        saver.terminate();
        saver.waitForFinished(10000);
    }
}

// Given xscreensaver's window over one monitor of two, the screensaver's window is as large as
// that window and stands inside it.
TEST(ScreenSaverHack, FillsTheWindowXscreensaverGivesOnOneMonitor) {
    if (QStandardPaths::findExecutable("xwininfo").isEmpty())
        GTEST_SKIP() << "xwininfo is not installed (scripts/setup installs it)";
    const auto server = XvfbServer::StartLeftOfPrimary();
    ASSERT_TRUE(server) << "Xvfb did not start with two monitors";
    // A plain X window over the primary monitor takes the part of the window that xscreensaver
    // hands over.
    X11TestWindow host(server->Display(), LeftOfPrimary::Primary);
    ASSERT_NE(host.Id(), 0u);
    TempProfile profile;
    QProcessEnvironment environment = profile.Environment();
    environment.insert("DISPLAY", server->Display());
    environment.insert("QT_QPA_PLATFORM", "xcb");
    // The id in hexadecimal with a 0x prefix, the form passed in XSCREENSAVER_WINDOW and to
    // xwininfo -id.
    const QString id = QStringLiteral("0x%1").arg(host.Id(), 0, 16);
    environment.insert("XSCREENSAVER_WINDOW", id);
    QProcess saver;
    saver.setProcessEnvironment(environment);
    saver.start(BuiltProgram("tilevista"), {"/S"});
    ASSERT_TRUE(saver.waitForStarted());
    // The expected child line gives a 1920x1080 window at 0,0 inside the host and +1280+0 as its
    // place on the root, so it fills the host exactly.
    const auto filled = [&] {
        const auto children = server->ClientOutput("xwininfo", {"-children", "-id", id});
        return children && children->contains(
                               "\"Tilevista\": (\"tilevista\" \"Tilevista\")  "
                               "1920x1080+0+0  +1280+0");
    };
    // On failure the message shows the last xwininfo output for the host.
    EXPECT_TRUE(PollUntil(filled, 20000))
        << server->ClientOutput("xwininfo", {"-children", "-id", id}).value_or("").toStdString();
    saver.terminate();
    EXPECT_TRUE(saver.waitForFinished(10000));
}

// Run by xscreensaver, the screensaver draws into the window it is given.
TEST(ScreenSaverHack, DrawsIntoTheWindowXscreensaverGives) {
    for (const char* tool : {"Xvfb", "xwininfo"})
        if (QStandardPaths::findExecutable(tool).isEmpty())
            GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
    XvfbServer server({1920, 1080});
    ASSERT_FALSE(server.Display().isEmpty());
    // Here the host covers the whole single-monitor screen.
    X11TestWindow host(server.Display(), {0, 0, 1920, 1080});
    ASSERT_NE(host.Id(), 0u);
    TempProfile profile;
    QProcessEnvironment environment = profile.Environment();
    environment.insert("DISPLAY", server.Display());
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("XSCREENSAVER_WINDOW", QStringLiteral("0x%1").arg(host.Id(), 0, 16));
    QProcess saver;
    saver.setProcessEnvironment(environment);
    saver.start(BuiltProgram("tilevista"), {"/S"});
    ASSERT_TRUE(saver.waitForStarted());
    const QString id = QStringLiteral("0x%1").arg(host.Id(), 0, 16);
    QElapsedTimer waited;
    waited.start();
    bool inside = false;
    while (!inside && waited.elapsed() < 20000) {
        const auto children = server.ClientOutput("xwininfo", {"-children", "-id", id});
        // Only the child's name is checked here, not its size or place.
        inside = children && children->contains("\"Tilevista\"");
        if (!inside) QThread::msleep(100);
    }
    EXPECT_TRUE(inside) << "the screensaver's window is not a child of the given one";
    saver.terminate();
    EXPECT_TRUE(saver.waitForFinished(10000));
}

// Started on its own, the screensaver keeps the desktop's own from starting over it. Run by
// xscreensaver it must not: xscreensaver answers an inhibition by ending the screensaver at once.
TEST(ScreenSaverInhibition, OnlyAScreensaverOnItsOwnInhibitsTheDesktops) {
    for (const char* tool : {"Xvfb", "xwininfo"})
        if (QStandardPaths::findExecutable(tool).isEmpty())
            GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
    if (!DbusDaemon::Installed()) GTEST_SKIP() << "dbus-daemon is not installed";
    // This local Case hides the namespace's Case inside this test.
    struct Case {
        const char* what;
        bool underXscreensaver;
        bool inhibits;
    } const cases[] = {{"on its own", false, true}, {"run by xscreensaver", true, false}};
    // Each case gets its own server, bus and profile, so calls from one run cannot count in the
    // other.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        XvfbServer server({1920, 1080});
        ASSERT_FALSE(server.Display().isEmpty());
        X11TestWindow host(server.Display(), {0, 0, 1920, 1080});
        ASSERT_NE(host.Id(), 0u);
        DbusDaemon bus;
        ASSERT_FALSE(bus.Address().isEmpty());
        // Fakes the desktop's screensaver service on the private bus and records each call made to
        // it.
        FakeScreenSaver desktopsScreenSaver(bus.Address());
        ASSERT_TRUE(desktopsScreenSaver.Registered());
        TempProfile profile;
        QProcessEnvironment environment = profile.Environment();
        environment.insert("DISPLAY", server.Display());
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("DBUS_SESSION_BUS_ADDRESS", bus.Address());
        const QString id = QStringLiteral("0x%1").arg(host.Id(), 0, 16);
        // Only the xscreensaver case gets the window id; without it the screensaver runs on its
        // own.
        if (c.underXscreensaver) environment.insert("XSCREENSAVER_WINDOW", id);
        QProcess saver;
        saver.setProcessEnvironment(environment);
        saver.start(BuiltProgram("tilevista"), {"/S"});
        ASSERT_TRUE(saver.waitForStarted());
        // The inhibition is asked for before the window shows.
        const auto shown = [&] {
            // On its own the screensaver shows as a full-screen top-level window; under
            // xscreensaver it shows as a child of the host.
            if (!c.underXscreensaver) return Covering(server);
            const auto children = server.ClientOutput("xwininfo", {"-children", "-id", id});
            return children && children->contains("\"Tilevista\"");
        };
        QElapsedTimer waited;
        waited.start();
        while (!shown() && waited.elapsed() < 20000) QThread::msleep(100);
        EXPECT_TRUE(shown()) << "the screensaver did not show";
        // Because the inhibition is asked for before the window shows, the calls can be counted as
        // soon as it shows: exactly one on its own, none under xscreensaver.
        const QStringList inhibitions =
            desktopsScreenSaver.Calls().filter(QRegularExpression("^Inhibit\\("));
        EXPECT_EQ(inhibitions.size(), c.inhibits ? 1 : 0) << inhibitions.join(' ').toStdString();
        saver.terminate();
        EXPECT_TRUE(saver.waitForFinished(10000));
    }
}

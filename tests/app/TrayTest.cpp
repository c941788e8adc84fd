// The program in a notification area: Xvfb with two monitors and a tray host (trayer), the
// user's clicks and keys sent with xdotool, the windows read back with xwininfo.
#include "FakeUpdateServer.h"
#include "PollUntil.h"
#include "TempProfile.h"
#include "XvfbServer.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

struct TopWindow {
    QString id;
    QRect rect;  // absolute
};

class TrayTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "trayer", "xdotool", "xwininfo"})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
        m_server = XvfbServer::StartLeftOfPrimary();
        ASSERT_TRUE(m_server) << "Xvfb did not start with two monitors";
        m_tray.setProcessEnvironment(Environment());
        m_tray.start("trayer", {"--edge", "top", "--align", "right", "--widthtype", "pixel",
                                "--width", "100", "--height", "32"});
        ASSERT_TRUE(m_tray.waitForStarted());
        // Nothing to compose and no wizard: both sets of frames are off.
        for (const char* output : {"DesktopBackground", "ScreenSaver"})
            ASSERT_NO_FATAL_FAILURE(Set({output, "enabled", "--dword", "0"}));
    }

    void TearDown() override {
        for (QProcess* process : {&m_program, &m_tray}) {
            if (process->state() == QProcess::NotRunning) continue;
            process->terminate();
            if (!process->waitForFinished(10000)) process->kill();
        }
    }

    QProcessEnvironment Environment() const {
        QProcessEnvironment environment = m_profile.Environment();
        environment.insert("DISPLAY", m_server->Display());
        environment.insert("QT_QPA_PLATFORM", "xcb");
        return environment;
    }

    // Every window of the program's class, whatever its title, with its place on the screen.
    QList<TopWindow> ProgramWindows() {
        QList<TopWindow> windows;
        const auto tree = m_server->ClientOutput("xwininfo", {"-root", "-tree"});
        if (!tree) return windows;
        static const QRegularExpression line(
            R"((0x[0-9a-f]+) "[^"]*": \("tilevista" "Tilevista"\)\s+(\d+)x(\d+)[+-]-?\d+[+-]-?\d+\s+\+(-?\d+)\+(-?\d+))");
        for (const QString& text : QString::fromUtf8(*tree).split('\n')) {
            const auto match = line.match(text);
            if (match.hasMatch())
                windows.append({match.captured(1),
                                QRect(match.captured(4).toInt(), match.captured(5).toInt(),
                                      match.captured(2).toInt(), match.captured(3).toInt())});
        }
        return windows;
    }

    // The monitors that a window of the desktop covers, from left to right; none out of view.
    QList<QRect> DesktopInView() {
        QList<QRect> covered;
        for (const QRect& window : m_server->WindowsInView("Tilevista"))
            if (window == LeftOfPrimary::Left || window == LeftOfPrimary::Primary)
                covered << window;
        return covered;
    }

    // Whether a window of the program other than the icon is in view.
    bool AnyWindowBesides(const TopWindow& icon) {
        for (const TopWindow& window : ProgramWindows()) {
            if (window.id == icon.id) continue;
            const auto state = m_server->ClientOutput("xwininfo", {"-id", window.id});
            if (state && state->contains("Map State: IsViewable")) return true;
        }
        return false;
    }

    // The icon in the tray: a small window inside the panel at the top.
    std::optional<TopWindow> Icon() {
        for (const TopWindow& window : ProgramWindows())
            if (window.rect.width() <= 64 && window.rect.height() <= 64 && window.rect.top() >= 0 &&
                window.rect.top() < 32)
                return window;
        return std::nullopt;
    }

    bool Xdotool(const QStringList& arguments) { return m_server->RunClient("xdotool", arguments); }

    // Opens the tray menu with the right button, moves the mouse out of its way and chooses its
    // entry at the position (1 for the first) with the keys.
    void ChooseFromMenu(const TopWindow& icon, int position) {
        // Where the tray host has placed the icon by now (it may move it once it is embedded).
        const auto placed = Icon();
        const QPoint centre = (placed ? *placed : icon).rect.center();
        ASSERT_TRUE(Xdotool(
            {"mousemove", QString::number(centre.x()), QString::number(centre.y()), "click", "3"}));
        QThread::msleep(500);
        ASSERT_TRUE(Xdotool({"mousemove", "600", "500"}));
        QThread::msleep(200);
        for (int i = 0; i < position; ++i) ASSERT_TRUE(Xdotool({"key", "Down"}));
        ASSERT_TRUE(Xdotool({"key", "Return"}));
    }

    // A box of the program in view: a dialog window that is mapped.
    std::optional<TopWindow> BoxShown() {
        for (const TopWindow& window : ProgramWindows()) {
            const auto type =
                m_server->ClientOutput("xprop", {"-id", window.id, "_NET_WM_WINDOW_TYPE"});
            const auto state = m_server->ClientOutput("xwininfo", {"-id", window.id});
            if (type && type->contains("_NET_WM_WINDOW_TYPE_DIALOG") && state &&
                state->contains("Map State: IsViewable"))
                return window;
        }
        return std::nullopt;
    }
    bool BoxInView() { return BoxShown().has_value(); }

    // tilevista-settings set ARGUMENTS, in the profile of the test.
    void Set(const QStringList& arguments) {
        QProcess set;
        set.setProcessEnvironment(Environment());
        set.start(BuiltProgram("tilevista-settings"), QStringList{"set"} + arguments);
        ASSERT_TRUE(set.waitForFinished(10000) && set.exitCode() == 0)
            << set.readAllStandardError().toStdString();
    }

    TempProfile m_profile;
    std::unique_ptr<XvfbServer> m_server;
    QProcess m_tray;
    QProcess m_program;
};

}  // namespace

TEST_F(TrayTest, TheIconBringsTheLiveDesktopAndEscSendsItBackWithABalloon) {
    m_program.setProcessEnvironment(Environment());
    m_program.start(BuiltProgram("tilevista"), {"/L"});
    ASSERT_TRUE(m_program.waitForStarted());

    std::optional<TopWindow> icon;
    ASSERT_TRUE(PollUntil([&] { return (icon = Icon()).has_value(); }, 20000))
        << "no icon in the tray";
    EXPECT_FALSE(AnyWindowBesides(*icon)) << "/L shows no window";

    const QList<QRect> both{LeftOfPrimary::Left, LeftOfPrimary::Primary};
    // The tray host maps the icon before it has placed and embedded it; a click in that moment
    // goes nowhere, as it would for a person that quick, so the icon is looked up and clicked
    // again.
    bool inView = false;
    for (int click = 0; click < 3 && !inView; ++click) {
        if (const auto placed = Icon()) icon = placed;
        const QPoint centre = icon->rect.center();
        ASSERT_TRUE(Xdotool(
            {"mousemove", QString::number(centre.x()), QString::number(centre.y()), "click", "1"}));
        inView = PollUntil([&] { return DesktopInView() == both; }, 4000);
    }
    EXPECT_TRUE(inView) << "the left click brings the desktop over both monitors, one window each";

    const int before = int(ProgramWindows().size());
    ASSERT_TRUE(Xdotool({"mousemove", "600", "500", "key", "Escape"}));
    EXPECT_TRUE(PollUntil([&] { return DesktopInView().isEmpty(); }, 10000)) << "Esc sends it back";
    EXPECT_TRUE(PollUntil([&] { return ProgramWindows().size() > before; }, 5000))
        << "the balloon says where the desktop went";
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

// Frames for the desktop and none for the screensaver: the wizard is needed, so even a logon start
// opens it. Esc closes it; the program then runs on in the tray with the desktop in view.
TEST_F(TrayTest, ALogonStartThatNeedsTheWizardOpensItAndEscLeavesTheDesktopInView) {
    if (QStandardPaths::findExecutable("xprop").isEmpty())
        GTEST_SKIP() << "xprop is not installed (scripts/setup installs it)";
    for (const char* output : {"DesktopBackground", "ScreenSaver"})
        ASSERT_NO_FATAL_FAILURE(Set({output, "enabled", "--dword", "1"}));
    ASSERT_NO_FATAL_FAILURE(Set({"DesktopBackground\\Frames\\{F}", "enabled", "--dword", "1"}));
    m_program.setProcessEnvironment(Environment());
    m_program.start(BuiltProgram("tilevista"), {"/L"});
    ASSERT_TRUE(m_program.waitForStarted());

    std::optional<TopWindow> wizard;
    ASSERT_TRUE(PollUntil([&] { return (wizard = BoxShown()).has_value(); }, 20000))
        << "the wizard did not open";
    EXPECT_TRUE(DesktopInView().isEmpty()) << "the desktop waits for the wizard";
    ASSERT_TRUE(Xdotool({"windowfocus", "--sync", wizard->id}));
    ASSERT_TRUE(Xdotool({"key", "Escape"}));
    EXPECT_TRUE(PollUntil([&] { return !BoxInView(); }, 10000)) << "Esc closes the wizard";
    EXPECT_TRUE(PollUntil([&] { return !DesktopInView().isEmpty(); }, 10000));
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

// Next background, clear, live desktop, settings, wizard, the two recommendations, about, update.
constexpr int UpdateEntry = 9;

// With General\AutoUpdate off the start asks the data server nothing; the tray's update entry
// then checks at once and says what it found in a box.
TEST_F(TrayTest, TheUpdateEntryChecksAndSaysWhatItFound) {
    if (QStandardPaths::findExecutable("xprop").isEmpty())
        GTEST_SKIP() << "xprop is not installed (scripts/setup installs it)";
    FakeUpdateServer server;
    ASSERT_NO_FATAL_FAILURE(Set({"General", "AutoUpdate", "--dword", "0"}));
    QProcessEnvironment environment = Environment();
    environment.insert("TILEVISTA_PRODUCT_DATA_SERVER", server.DataServerAddress());
    m_program.setProcessEnvironment(environment);
    m_program.start(BuiltProgram("tilevista"), {"/L"});
    ASSERT_TRUE(m_program.waitForStarted());

    std::optional<TopWindow> icon;
    ASSERT_TRUE(PollUntil([&] { return (icon = Icon()).has_value(); }, 20000))
        << "no icon in the tray";
    EXPECT_FALSE(PollUntil([&] { return AnyWindowBesides(*icon); }, 2000));
    EXPECT_TRUE(server.RequestedPaths().isEmpty()) << "no check at start with AutoUpdate off";

    ASSERT_NO_FATAL_FAILURE(ChooseFromMenu(*icon, UpdateEntry));
    EXPECT_TRUE(PollUntil([&] { return BoxInView(); }, 10000)) << "the check said nothing";
    EXPECT_EQ(server.RequestedPaths(), QStringList{FakeUpdateServer::InformationPath});
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

// A newer version found at start is asked about; Yes opens the download pages through the
// desktop's opener (xdg-open, here a script that records its argument), last line first, and
// the program keeps running.
TEST_F(TrayTest, YesToANewerVersionOpensItsDownloadPagesAndTheProgramRunsOn) {
    if (QStandardPaths::findExecutable("xprop").isEmpty())
        GTEST_SKIP() << "xprop is not installed (scripts/setup installs it)";
    FakeUpdateServer server;
    server.Announce("99.0", "Much better", {server.FileAddress("fb-urls.txt")});
    server.SetFile("/fb-urls.txt", {"https://download.example/first", "http://plain.example/",
                                    "https://download.example/second"});
    QTemporaryDir opener;
    const QString record = opener.filePath("opened.txt");
    {
        QFile script(opener.filePath("xdg-open"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nprintf '%s\\n' \"$*\" >> \"" + record.toUtf8() + "\"\n");
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    QProcessEnvironment environment = Environment();
    environment.insert("TILEVISTA_PRODUCT_DATA_SERVER", server.DataServerAddress());
    environment.insert("PATH", opener.path() + ":" + environment.value("PATH"));
    environment.remove("BROWSER");
    m_program.setProcessEnvironment(environment);
    m_program.start(BuiltProgram("tilevista"), {"/L"});
    ASSERT_TRUE(m_program.waitForStarted());

    std::optional<TopWindow> box;
    ASSERT_TRUE(PollUntil([&] { return (box = BoxShown()).has_value(); }, 20000))
        << "no question at start";
    EXPECT_EQ(server.RequestedPaths(), QStringList{FakeUpdateServer::InformationPath});
    const QPoint centre = box->rect.center();
    ASSERT_TRUE(Xdotool({"mousemove", QString::number(centre.x()), QString::number(centre.y()),
                         "windowfocus", "--sync", box->id, "key", "alt+y"}));
    EXPECT_TRUE(PollUntil(
        [&] {
            QFile file(record);
            return file.open(QIODevice::ReadOnly) && file.readAll().count('\n') >= 2;
        },
        10000));
    QThread::msleep(500);
    QFile file(record);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              "https://download.example/second\nhttps://download.example/first\n");
    EXPECT_EQ(server.RequestedPaths(),
              QStringList({FakeUpdateServer::InformationPath, "/fb-urls.txt"}));
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

// The program in a notification area: Xvfb with two monitors and a tray host (trayer), the
// user's clicks and keys sent with xdotool, the windows read back with xwininfo.
#include "PollUntil.h"
#include "TempProfile.h"
#include "XvfbServer.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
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

    // Every window of the program's name with its place on the screen.
    QList<TopWindow> ProgramWindows() {
        QList<TopWindow> windows;
        const auto tree = m_server->ClientOutput("xwininfo", {"-root", "-tree"});
        if (!tree) return windows;
        static const QRegularExpression line(
            R"((0x[0-9a-f]+) "Tilevista": \("tilevista" "Tilevista"\)\s+(\d+)x(\d+)[+-]-?\d+[+-]-?\d+\s+\+(-?\d+)\+(-?\d+))");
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

    // A box of the program in view: a dialog window that is mapped.
    bool BoxInView() {
        for (const TopWindow& window : ProgramWindows()) {
            const auto type =
                m_server->ClientOutput("xprop", {"-id", window.id, "_NET_WM_WINDOW_TYPE"});
            const auto state = m_server->ClientOutput("xwininfo", {"-id", window.id});
            if (type && type->contains("_NET_WM_WINDOW_TYPE_DIALOG") && state &&
                state->contains("Map State: IsViewable"))
                return true;
        }
        return false;
    }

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

    const QPoint centre = icon->rect.center();
    ASSERT_TRUE(Xdotool(
        {"mousemove", QString::number(centre.x()), QString::number(centre.y()), "click", "1"}));
    const QList<QRect> both{LeftOfPrimary::Left, LeftOfPrimary::Primary};
    EXPECT_TRUE(PollUntil([&] { return DesktopInView() == both; }, 10000))
        << "the left click brings the desktop over both monitors, one window each";

    const int before = int(ProgramWindows().size());
    ASSERT_TRUE(Xdotool({"mousemove", "600", "500", "key", "Escape"}));
    EXPECT_TRUE(PollUntil([&] { return DesktopInView().isEmpty(); }, 10000)) << "Esc sends it back";
    EXPECT_TRUE(PollUntil([&] { return ProgramWindows().size() > before; }, 5000))
        << "the balloon says where the desktop went";
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

// Frames for the desktop and none for the screensaver: the wizard would be needed, and this version
// has none. The logon start stays in the tray without a box; the tray's wizard entry says that the
// wizard is missing.
TEST_F(TrayTest, WithoutTheWizardALogonStartStaysInTheTrayAndTheWizardEntrySaysSo) {
    if (QStandardPaths::findExecutable("xprop").isEmpty())
        GTEST_SKIP() << "xprop is not installed (scripts/setup installs it)";
    for (const char* output : {"DesktopBackground", "ScreenSaver"})
        ASSERT_NO_FATAL_FAILURE(Set({output, "enabled", "--dword", "1"}));
    ASSERT_NO_FATAL_FAILURE(Set({"DesktopBackground\\Frames\\{F}", "enabled", "--dword", "1"}));
    m_program.setProcessEnvironment(Environment());
    m_program.start(BuiltProgram("tilevista"), {"/L"});
    ASSERT_TRUE(m_program.waitForStarted());

    std::optional<TopWindow> icon;
    ASSERT_TRUE(PollUntil([&] { return (icon = Icon()).has_value(); }, 20000))
        << "no icon in the tray";
    EXPECT_FALSE(PollUntil([&] { return AnyWindowBesides(*icon); }, 2000))
        << "/L shows no window and no box";

    // The menu by the right button; the mouse out of its way, then the keys to the wizard entry.
    const QPoint centre = icon->rect.center();
    ASSERT_TRUE(Xdotool(
        {"mousemove", QString::number(centre.x()), QString::number(centre.y()), "click", "3"}));
    QThread::msleep(500);
    ASSERT_TRUE(Xdotool({"mousemove", "600", "500"}));
    QThread::msleep(200);
    // Next background, clear, live desktop, settings, wizard.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(Xdotool({"key", "Down"}));
    ASSERT_TRUE(Xdotool({"key", "Return"}));
    EXPECT_TRUE(PollUntil([&] { return BoxInView(); }, 10000)) << "the wizard entry said nothing";
    EXPECT_TRUE(DesktopInView().isEmpty());
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

// The program started for real on an X server of its own: the frames of the demo configuration
// are composed by the desktop window's cycles and become the wallpaper of the running desktop
// after the first cycle and again at each refresh.
#include "PollUntil.h"
#include "QtPrinters.h"
#include "TempProfile.h"
#include "TileRearrangement.h"
#include "X11RootReader.h"
#include "XvfbServer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

constexpr int ScreenWidth = LeftOfPrimary::Screen.width();
constexpr int ScreenHeight = LeftOfPrimary::Screen.height();
constexpr QRect LeftMonitor = LeftOfPrimary::Left;
constexpr QRect PrimaryMonitor = LeftOfPrimary::Primary;

class DesktopWallpaperTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!XvfbServer::Installed())
            GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs xvfb)";
        m_server = XvfbServer::StartLeftOfPrimary();
        ASSERT_TRUE(m_server) << "Xvfb did not start with two monitors";

        // The demo's frames on the primary monitor, the screensaver off so that no wizard
        // comes, cycles every 1.5 s.
        ASSERT_EQ(Run("tilevista-render", {"--demo"}), 0);
        ASSERT_EQ(Run("tilevista-settings", {"set", "ScreenSaver", "enabled", "--dword", "0"}), 0);
        ASSERT_EQ(Run("tilevista-settings",
                      {"set", "DesktopBackground", "refreshInterval", "--dword", "1500"}),
                  0);
    }

    void TearDown() override {
        if (m_program.state() == QProcess::NotRunning) return;
        m_program.terminate();
        if (!m_program.waitForFinished(10000)) m_program.kill();
    }

    QProcessEnvironment Environment() const {
        QProcessEnvironment environment = m_profile.Environment();
        environment.insert("DISPLAY", m_server->Display());
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.remove("XDG_CURRENT_DESKTOP");
        environment.remove("WAYLAND_DISPLAY");
        return environment;
    }

    int Run(const QString& tool, const QStringList& arguments) {
        QProcess process;
        process.setProcessEnvironment(Environment());
        process.start(BuiltProgram(tool), arguments);
        if (!process.waitForFinished(120000)) return -1;
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return process.exitCode();
    }

    void StartProgram(const QProcessEnvironment& environment) {
        m_program.setProcessEnvironment(environment);
        m_started = QDateTime::currentDateTime();
        m_program.start(BuiltProgram("tilevista"), {"/L"});
        ASSERT_TRUE(m_program.waitForStarted());
    }

    QString WallpaperPath() const { return m_profile.DataFolder() + "background.bmp"; }

    TempProfile m_profile;
    std::unique_ptr<XvfbServer> m_server;
    QProcess m_program;
    QDateTime m_started;
};

}  // namespace

TEST_F(DesktopWallpaperTest, TheRootWindowShowsEachCycleOnEveryMonitor) {
    ASSERT_TRUE(QFile::remove(WallpaperPath()));  // the program makes the first one
    StartProgram(Environment());
    X11RootReader reader(m_server->Display());
    ASSERT_TRUE(reader.IsOpen());
    X11Pixmap first = 0;
    ASSERT_TRUE(PollUntil([&] { return (first = reader.Property("_XROOTPMAP_ID")) != 0; }, 30000))
        << "no wallpaper after the first cycle: " << m_program.readAllStandardError().toStdString();

    // The file is laid out for tiling from the primary's origin; each monitor shows its own part
    // of the composed picture. A later cycle may replace both meanwhile: then look again.
    bool compared = false;
    for (int attempt = 0; attempt < 5 && !compared; ++attempt) {
        const X11Pixmap before = reader.Property("_XROOTPMAP_ID");
        const QImage file(WallpaperPath());
        ASSERT_EQ(file.size(), QSize(ScreenWidth, ScreenHeight));
        const QImage composed = RearrangeForTiling(file, {ScreenWidth - PrimaryMonitor.left(), 0});
        const int left = reader.Mismatches(composed, LeftMonitor);
        const int primary = reader.Mismatches(composed, PrimaryMonitor);
        if (reader.Property("_XROOTPMAP_ID") != before) continue;
        EXPECT_EQ(left, 0);
        EXPECT_EQ(primary, 0);
        // The demo's frames stand on the primary monitor; the left one has none and is white.
        EXPECT_EQ(composed.pixelColor(LeftMonitor.center()), QColor(Qt::white));
        EXPECT_NE(composed.pixelColor(PrimaryMonitor.topLeft() + QPoint(5, 5)), QColor(Qt::white));
        compared = true;
    }
    EXPECT_TRUE(compared);

    // The refresh interval brings another cycle and another wallpaper.
    EXPECT_TRUE(PollUntil([&] { return reader.Property("_XROOTPMAP_ID") != first; }, 15000));
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

TEST_F(DesktopWallpaperTest, OnGnomeBothPictureKeysNameTheWallpaper) {
    QProcess probe;
    probe.start("gsettings", {"list-keys", "org.gnome.desktop.background"});
    if (!probe.waitForFinished(10000) || probe.exitCode() != 0)
        GTEST_SKIP() << "gsettings or its schema is missing (scripts/setup installs them)";
    ASSERT_TRUE(QFile::remove(WallpaperPath()));
    QProcessEnvironment environment = Environment();
    environment.insert("XDG_CURRENT_DESKTOP", "GNOME");
    environment.insert("GSETTINGS_BACKEND", "keyfile");
    StartProgram(environment);

    const auto get = [&](const char* key) {
        QProcess gsettings;
        gsettings.setProcessEnvironment(environment);
        gsettings.start("gsettings", {"get", "org.gnome.desktop.background", key});
        gsettings.waitForFinished(10000);
        return QString::fromUtf8(gsettings.readAllStandardOutput()).trimmed();
    };
    // A monitor left of the primary: GNOME spans one picture from the virtual screen's corner,
    // so it gets the picture with the tiling undone, beside background.bmp, under one of two
    // names that take turns from cycle to cycle.
    const auto spanned = [&](const char* name) {
        return "'file://" + QDir(m_profile.DataFolder()).filePath(name) + "'";
    };
    // The setter writes the keys one after another.
    EXPECT_TRUE(PollUntil(
        [&] {
            const QString uri = get("picture-uri");
            return (uri == spanned("background-spanned-a.bmp") ||
                    uri == spanned("background-spanned-b.bmp")) &&
                   get("picture-uri-dark") == uri && get("picture-options") == "'spanned'";
        },
        30000))
        << get("picture-uri").toStdString() << " " << get("picture-uri-dark").toStdString() << " "
        << get("picture-options").toStdString();
    EXPECT_TRUE(QFile::exists(WallpaperPath()));
}

// The last picture shows at start, before any cycle has made a new one (here none can: the
// photos are gone).
TEST_F(DesktopWallpaperTest, TheLastWallpaperIsAppliedAtStart) {
    ASSERT_TRUE(QDir(m_profile.DataFolder() + "demo-photos").removeRecursively());
    const QImage file(WallpaperPath());
    ASSERT_EQ(file.size(), QSize(ScreenWidth, ScreenHeight));
    StartProgram(Environment());
    X11RootReader reader(m_server->Display());
    ASSERT_TRUE(PollUntil([&] { return reader.Property("_XROOTPMAP_ID") != 0; }, 20000));
    const QImage composed = RearrangeForTiling(file, {ScreenWidth - PrimaryMonitor.left(), 0});
    EXPECT_EQ(reader.Mismatches(composed, PrimaryMonitor), 0);
    EXPECT_EQ(reader.Mismatches(composed, LeftMonitor), 0);
}

// The tray's actions as second starts: a new wallpaper now, none at all, and a clean end.
TEST_F(DesktopWallpaperTest, SecondStartsBringTheNextWallpaperClearItAndQuit) {
    ASSERT_EQ(Run("tilevista-settings",
                  {"set", "DesktopBackground", "refreshInterval", "--dword", "600000"}),
              0);
    StartProgram(Environment());
    X11RootReader reader(m_server->Display());
    X11Pixmap first = 0;
    ASSERT_TRUE(PollUntil(
        [&] {
            first = reader.Property("_XROOTPMAP_ID");
            return first != 0 && QFileInfo(WallpaperPath()).lastModified().isValid() &&
                   QFileInfo(WallpaperPath()).lastModified() > m_started;
        },
        30000));

    EXPECT_EQ(Run("tilevista", {"--next"}), 0);
    EXPECT_TRUE(PollUntil([&] { return reader.Property("_XROOTPMAP_ID") != first; }, 15000))
        << "no new wallpaper ten minutes before the next cycle";

    EXPECT_EQ(Run("tilevista", {"--clear"}), 0);
    EXPECT_TRUE(PollUntil([&] { return reader.Property("_XROOTPMAP_ID") == 0; }, 15000));

    EXPECT_EQ(Run("tilevista", {"--quit"}), 0);
    ASSERT_TRUE(m_program.waitForFinished(15000));
    EXPECT_EQ(m_program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_program.exitCode(), 0);
}

// A monitor added while the program runs: the next wallpaper covers all three monitors and the
// live desktop has a window on the new one; when it goes, its window goes too.
TEST(DesktopMonitorChange, AThirdMonitorJoinsTheWallpaperAndTheLiveDesktop) {
    if (!XvfbServer::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    // The screen is wide enough for three; the monitors say how much of it is in use.
    auto server = XvfbServer::StartLeftOfPrimary({5120, 1080});
    ASSERT_TRUE(server);
    TempProfile profile;
    QProcessEnvironment environment = profile.Environment();
    environment.insert("DISPLAY", server->Display());
    environment.insert("QT_QPA_PLATFORM", "xcb");
    const auto run = [&environment](const QString& tool, const QStringList& arguments) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(BuiltProgram(tool), arguments);
        return process.waitForFinished(120000) && process.exitCode() == 0;
    };
    ASSERT_TRUE(run("tilevista-render", {"--demo"}));
    ASSERT_TRUE(run("tilevista-settings", {"set", "ScreenSaver", "enabled", "--dword", "0"}));
    const QString wallpaper = profile.DataFolder() + "background.bmp";
    ASSERT_EQ(QImage(wallpaper).width(), 3200);
    ASSERT_TRUE(QFile::remove(wallpaper));

    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(BuiltProgram("tilevista"), {"/L"});
    ASSERT_TRUE(program.waitForStarted());
    ASSERT_TRUE(PollUntil([&] { return QImage(wallpaper).width() == 3200; }, 30000));

    ASSERT_TRUE(
        server->RunClient("xrandr", {"--setmonitor", "THIRD", "1920/508x1080/286+3200+0", "none"}));
    EXPECT_TRUE(PollUntil([&] { return QImage(wallpaper).width() == 5120; }, 30000))
        << "the next wallpaper covers the three monitors";
    const QRect third(3200, 0, 1920, 1080);
    EXPECT_TRUE(server->WindowsInView("Tilevista").isEmpty()) << "out of view, no window is mapped";
    ASSERT_TRUE(run("tilevista", {"--live"}));
    const QList<QRect> three{LeftOfPrimary::Left, LeftOfPrimary::Primary, third};
    EXPECT_TRUE(PollUntil([&] { return server->WindowsInView("Tilevista") == three; }, 10000))
        << "one window on each monitor";

    ASSERT_TRUE(server->RunClient("xrandr", {"--delmonitor", "THIRD"}));
    const QList<QRect> two{LeftOfPrimary::Left, LeftOfPrimary::Primary};
    EXPECT_TRUE(PollUntil([&] { return server->WindowsInView("Tilevista") == two; }, 10000))
        << "the window of the monitor that went goes too";
    program.terminate();
    program.waitForFinished(10000);
}

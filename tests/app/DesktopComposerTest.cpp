// The desktop window's cycles without the window, over the real data module and store: when they
// start, what each mode makes of a finished cycle, and requests for one frame.
#include "DesktopComposer.h"

#include "DbusDaemon.h"
#include "FakeLogind.h"
#include "FakeScreenSaver.h"
#include "FakeWebService.h"
#include "ScopedEnvironment.h"
#include "TDM.h"
#include "TempProfile.h"
#include "TestStore.h"
#include "wallpaper/NoWallpaperSetter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

const QRect VirtualScreen(0, 0, 400, 300);

// A computer photos source over a folder of three photos, shown by one frame of the mode.
void ConfigureFrame(const TempProfile& profile, OutputMode mode) {
    const QString folder = profile.Root() + "/photos";
    QDir().mkpath(folder);
    for (int i = 0; i < 3; ++i) {
        QImage photo(160, 120, QImage::Format_RGB32);
        photo.fill(QColor::fromHsv(i * 100, 200, 200));
        ASSERT_TRUE(photo.save(folder + QString("/p%1.png").arg(i)));
    }
    TestStore::AddDataSource("{pc}", ComputerPhotosSource);
    TestStore::AddPhotoFolder("{pc}", "{D}", folder, false);
    TestStore::AddFrame(mode, "{F}", true, {"{S}"});
    const QString frames = mode == OutputMode::ScreenSaver ? "ScreenSaver" : "DesktopBackground";
    TestStore::Write(frames + "\\Frames\\{F}",
                     {{"left", 0}, {"top", 0}, {"width", 400}, {"height", 300}});
    TestStore::AddSubFrame("{S}", true, 3, "{pc}");
    TestStore::Write("SubFrames\\{S}\\3\\GeneralPhotos", {{"photoMode", 1}, {"numberOfPhotos", 1}});
}

bool WaitFor(QSignalSpy& spy, int count, int timeoutMs) {
    QElapsedTimer waited;
    waited.start();
    while (spy.size() < count && waited.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return spy.size() >= count;
}

std::unique_ptr<platform::WallpaperSetter> Setter() {
    return std::make_unique<platform::NoWallpaperSetter>("no desktop in this test");
}

TDM& Started(TDM& dm) {
    dm.StartUp();
    return dm;
}

// The data module started over the profile's store, and a composer of the mode over it, with its
// cycles and wallpapers watched; not yet set up.
struct WatchedComposer {
    explicit WatchedComposer(OutputMode mode)
        : composer(Started(dm), mode, VirtualScreen, Setter()) {}

    TDM dm{{}};
    DesktopComposer composer;
    QSignalSpy cycles{&composer, &DesktopComposer::cycleCompleted};
    QSignalSpy wallpapers{&composer, &DesktopComposer::wallpaperProduced};
};

}  // namespace

TEST(DesktopComposer, EachModeCyclesAfterItsStartAndOnlyTheDesktopWritesAWallpaper) {
    struct Case {
        const char* what;
        OutputMode mode;
        bool enabled;
        bool cycles, wallpaper;
    } const cases[] = {
        {"desktop background", OutputMode::DesktopBackground, true, true, true},
        {"screensaver", OutputMode::ScreenSaver, true, true, false},
        {"desktop background switched off", OutputMode::DesktopBackground, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempProfile profile;
        ConfigureFrame(profile, c.mode);
        TestStore::Write(c.mode == OutputMode::ScreenSaver ? "ScreenSaver" : "DesktopBackground",
                         {{"enabled", c.enabled}});
        WatchedComposer watched(c.mode);
        DesktopComposer& composer = watched.composer;
        QSignalSpy& cycles = watched.cycles;
        QSignalSpy& wallpapers = watched.wallpapers;
        composer.SetUp();
        EXPECT_TRUE(cycles.isEmpty()) << "the first cycle waits a second";

        EXPECT_EQ(WaitFor(cycles, 1, 3000), c.cycles);
        EXPECT_EQ(composer.Playing(), c.cycles);
        if (!c.cycles) continue;
        EXPECT_TRUE(cycles.first().at(0).toBool()) << "the photo was shown";
        EXPECT_EQ(WaitFor(wallpapers, 1, 3000), c.wallpaper);
        EXPECT_EQ(QFileInfo::exists(composer.WallpaperPath()), c.wallpaper);
        if (!c.wallpaper) continue;
        const auto outcome = wallpapers.first().at(0).value<WallpaperOutcome>();
        EXPECT_TRUE(outcome.written);
        EXPECT_EQ(outcome.applied.error, "no desktop in this test");
        EXPECT_EQ(QImage(composer.WallpaperPath()).size(), VirtualScreen.size());
    }
}

TEST(DesktopComposer, TheRefreshIntervalIsReadAfreshForEachCycle) {
    TempProfile profile;
    ConfigureFrame(profile, OutputMode::DesktopBackground);
    TestStore::Write("DesktopBackground", {{"refreshInterval", 1000}});
    WatchedComposer watched(OutputMode::DesktopBackground);
    DesktopComposer& composer = watched.composer;
    QSignalSpy& cycles = watched.cycles;
    composer.SetUp();
    ASSERT_TRUE(WaitFor(cycles, 2, 5000)) << "a cycle a second";

    // Changed in the settings: the cycle under way still had the old interval.
    TestStore::Write("DesktopBackground", {{"refreshInterval", 600000}});
    ASSERT_TRUE(WaitFor(cycles, 3, 3000));
    EXPECT_FALSE(WaitFor(cycles, 4, 2500)) << "the next cycle is ten minutes away";

    composer.RefreshNow();  // the play button and the tray's next background do not wait
    EXPECT_TRUE(WaitFor(cycles, 4, 3000));
}

TEST(DesktopComposer, ARefreshAskedForDuringACycleComesOnceThatCycleEnds) {
    TempProfile profile;
    ConfigureFrame(profile, OutputMode::ScreenSaver);
    TestStore::Write("ScreenSaver", {{"enabled", false}});  // no cycles of its own
    WatchedComposer watched(OutputMode::ScreenSaver);
    DesktopComposer& composer = watched.composer;
    composer.SetUp();

    composer.RefreshNow();
    ASSERT_TRUE(composer.Elaborating());
    composer.RefreshNow();  // new frames written meanwhile: the cycle under way predates them
    EXPECT_TRUE(WaitFor(watched.cycles, 2, 5000)) << "the second request was not dropped";
    EXPECT_FALSE(WaitFor(watched.cycles, 3, 1500)) << "and it made one cycle only";
}

TEST(DesktopComposer, SwitchedOffInTheSettingsItStopsAndSwitchedOnItPlaysAgain) {
    TempProfile profile;
    ConfigureFrame(profile, OutputMode::DesktopBackground);
    TestStore::Write("DesktopBackground", {{"refreshInterval", 1000}});
    WatchedComposer watched(OutputMode::DesktopBackground);
    DesktopComposer& composer = watched.composer;
    QSignalSpy& cycles = watched.cycles;
    composer.SetUp();
    ASSERT_TRUE(WaitFor(cycles, 1, 5000));

    TestStore::Write("DesktopBackground", {{"enabled", false}});
    composer.FollowEnabled();
    const qsizetype stoppedAt = cycles.count() + (composer.Elaborating() ? 1 : 0);
    EXPECT_FALSE(WaitFor(cycles, stoppedAt + 1, 2500)) << "no cycle while switched off";
    EXPECT_FALSE(composer.Playing());

    TestStore::Write("DesktopBackground", {{"enabled", true}});
    composer.FollowEnabled();
    EXPECT_TRUE(WaitFor(cycles, stoppedAt + 2, 5000)) << "playing again, cycle after cycle";
}

TEST(DesktopComposer, ANextSubFrameRequestRunsOnceTheCallerHasReturned) {
    TempProfile profile;
    ConfigureFrame(profile, OutputMode::DesktopBackground);
    TestStore::Write("DesktopBackground", {{"enabled", false}});  // no cycles of its own
    WatchedComposer watched(OutputMode::DesktopBackground);
    DesktopComposer& composer = watched.composer;
    QSignalSpy& cycles = watched.cycles;
    composer.SetUp();

    composer.PostNextSubFrame(0);
    EXPECT_FALSE(composer.Elaborating()) << "posted, not run at once";
    ASSERT_TRUE(WaitFor(cycles, 1, 3000));
    EXPECT_TRUE(cycles.first().at(0).toBool());
    EXPECT_FALSE(composer.GetScene().PictureOrder().isEmpty());
}

// A screensaver that runs (the desktop's, on a private session bus) stops the cycles until it
// ends; then the desktop plays again, cycle after cycle.
TEST(DesktopComposer, NoCycleWhileTheDesktopsScreensaverRuns) {
    if (!DbusDaemon::Installed()) GTEST_SKIP() << "dbus-daemon is not installed";
    TempProfile profile;
    DbusDaemon bus;
    ASSERT_FALSE(bus.Address().isEmpty());
    ScopedEnvironment sessionBus("DBUS_SESSION_BUS_ADDRESS", bus.Address().toUtf8());
    ScopedEnvironment noSystemBus("DBUS_SYSTEM_BUS_ADDRESS",
                                  QByteArray("unix:path=/nonexistent/system_bus_socket"));
    FakeScreenSaver screenSaver(bus.Address());
    ASSERT_TRUE(screenSaver.Registered());
    screenSaver.SetActive(true);

    ConfigureFrame(profile, OutputMode::DesktopBackground);
    TestStore::Write("DesktopBackground", {{"refreshInterval", 1000}});
    WatchedComposer watched(OutputMode::DesktopBackground);
    DesktopComposer& composer = watched.composer;
    QSignalSpy& cycles = watched.cycles;
    QSignalSpy& wallpapers = watched.wallpapers;
    composer.SetUp();
    EXPECT_FALSE(WaitFor(cycles, 1, 3000)) << "composed while the screensaver ran";
    EXPECT_TRUE(composer.WaitingForUnlock());
    EXPECT_FALSE(composer.Playing());
    EXPECT_TRUE(wallpapers.isEmpty());

    screenSaver.SetActive(false);
    EXPECT_TRUE(WaitFor(cycles, 2, 6000)) << "the cycles came back and went on";
    EXPECT_TRUE(composer.Playing());
    EXPECT_FALSE(composer.WaitingForUnlock());
}

// The question whether the session is locked goes to services that take it and never answer.
// The cycle waits for their time-outs (and then takes the session as unlocked), the main thread
// does not: what was queued behind the cycle's start runs while the question is still open.
TEST(DesktopComposer, TheLockCheckLeavesTheMainThreadFree) {
    if (!DbusDaemon::Installed()) GTEST_SKIP() << "dbus-daemon is not installed";
    TempProfile profile;
    DbusDaemon sessionBus;
    DbusDaemon systemBus;
    ASSERT_FALSE(sessionBus.Address().isEmpty());
    ASSERT_FALSE(systemBus.Address().isEmpty());
    ScopedEnvironment session("DBUS_SESSION_BUS_ADDRESS", sessionBus.Address().toUtf8());
    ScopedEnvironment system("DBUS_SYSTEM_BUS_ADDRESS", systemBus.Address().toUtf8());
    ScopedEnvironment noSessionId("XDG_SESSION_ID", std::nullopt);
    FakeScreenSaver screenSaver(sessionBus.Address());
    FakeLogind logind(systemBus.Address(), {"c1"}, "c1");
    ASSERT_TRUE(screenSaver.Registered());
    ASSERT_TRUE(logind.Registered());
    screenSaver.SetSilent(true);
    logind.SetSilent(true);

    ConfigureFrame(profile, OutputMode::DesktopBackground);
    TestStore::Write("DesktopBackground", {{"enabled", false}});  // no cycles of its own
    WatchedComposer watched(OutputMode::DesktopBackground);
    DesktopComposer& composer = watched.composer;
    QSignalSpy& cycles = watched.cycles;
    composer.SetUp();

    composer.RefreshNow();
    bool ran = false;
    bool cycleUnderWayThen = false;
    QMetaObject::invokeMethod(
        &composer,
        [&] {
            ran = true;
            cycleUnderWayThen = composer.Elaborating() || !cycles.isEmpty();
        },
        Qt::QueuedConnection);
    QElapsedTimer waited;
    waited.start();
    while (!ran && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(ran);
    EXPECT_FALSE(cycleUnderWayThen) << "the main thread waited for the services";
    EXPECT_TRUE(WaitFor(cycles, 1, 10000)) << "no answer in time counts as unlocked";
    EXPECT_FALSE(composer.WaitingForUnlock());
}

// The first cycle waits for the first refresh of the sources its frames use, here a feed slow to
// answer, so that the first wallpaper shows what they hold rather than nothing until the next
// interval.
TEST(DesktopComposer, TheFirstCycleWaitsForTheFirstRefreshOfItsSources) {
    TempProfile profile;
    FakeWebService web;
    web.Answer("/feed.xml",
               {.body = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>News</title>"
                        "<item><title>Only</title><description>Hello</description></item>"
                        "</channel></rss>",
                .delayMs = 2500});
    TestStore::AddDataSource("{rss}", RssSource, {{"url", web.Address("/feed.xml")}});
    TestStore::AddFrame(OutputMode::DesktopBackground, "{F}", true, {"{S}"});
    TestStore::Write("DesktopBackground\\Frames\\{F}",
                     {{"left", 0}, {"top", 0}, {"width", 400}, {"height", 300}});
    TestStore::AddSubFrame("{S}", true, 5, "{rss}");
    WatchedComposer watched(OutputMode::DesktopBackground);  // the feed's refresh begins
    QSignalSpy& cycles = watched.cycles;
    watched.composer.SetUp();
    ASSERT_TRUE(WaitFor(cycles, 1, 20000));
    EXPECT_TRUE(cycles.first().at(0).toBool()) << "the first cycle came before the feed";
    EXPECT_EQ(web.Requests().size(), 1);
}

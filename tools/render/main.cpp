// tilevista-render: composes the frames of the settings store without a window, as the program
// does, and writes the picture laid out as the wallpaper; prints how long each phase took.
#include "CycleEngine.h"
#include "DataModuleComposeHost.h"
#include "DemoConfiguration.h"
#include "FetchWait.h"
#include "MemoryPolicy.h"
#include "RenderOptions.h"
#include "TDM.h"
#include "ToolConsole.h"
#include "WallpaperRoutine.h"
#include "wallpaper/WallpaperSetterChoice.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <utility>

namespace {

// How long one compose cycle may run before the tool gives up on it.
constexpr int CycleTimeoutMs = 120000;
// How long refreshing the data sources may take before the tool only warns and composes with what
// has arrived.
constexpr int FetchTimeoutMs = 60000;

// Width −9 left-aligns the phase name in nine columns so the times line up, as in "refresh   1234
// ms".
void PrintPhase(const char* phase, qint64 ms) {
    PrintOut(QStringLiteral("%1 %2 ms\n").arg(QLatin1String(phase), -9).arg(ms));
}

}  // namespace

int main(int argc, char** argv) {
    SetToolName(QStringLiteral("tilevista-render"));
    platform::ReturnLargeBlocksToSystem();
    // Without a display the engine still runs, as it never needs a window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform variable is read when the application object is built, so it has to be set
    // before this line.
    QGuiApplication app(argc, argv);
    // Drops the program name; any problem exits with status 2 and the usage text, even when --help
    // was also given.
    const auto parsed = ParseRenderOptions(QCoreApplication::arguments().mid(1));
    if (const auto* problem = std::get_if<QString>(&parsed))
        return BadArguments(*problem, RenderUsage(), UsageGap::BlankLine);
    const RenderOptions& options = std::get<RenderOptions>(parsed);
    if (options.help) {
        PrintOut(RenderUsage());
        return ExitDone;
    }

    TDM dm({});
    dm.StopWatchingPhotoFolders();
    dm.SetNoticeSink([](const UserNotice& notice) { PrintError(notice.text); });
    // The virtual geometry spans every monitor, and the composed picture and the wallpaper layout
    // both cover it.
    const QRect virtualScreen = QGuiApplication::primaryScreen()->virtualGeometry();
    // The demo is written before StartUp, so its source and frames are already in the store when
    // StartUp marks sources in use and refreshes them.
    if (options.demo) {
        const QString photos =
            SetUpDemoConfiguration(dm.Folders().data, QGuiApplication::primaryScreen()->geometry());
        if (photos.isEmpty()) return Fail(QStringLiteral("cannot make the demo photos"));
        PrintOut(QStringLiteral("demo photos in %1\n").arg(photos));
    }

    QElapsedTimer phase;
    phase.start();
    // Marks the sources in use and refreshes the due ones once; a tool asks for no update.
    dm.StartUp(TDM::UpdateCheckAtStart::None);
    if (!WaitForFetches(dm.DataSources(), FetchTimeoutMs))
        PrintError(QStringLiteral("warning: a data source was still loading after %1 s")
                       .arg(FetchTimeoutMs / 1000));
    // restart() returns the time since the last mark and starts the next phase, so each printed
    // time covers one phase.
    PrintPhase("refresh", phase.restart());

    QImage snapshot;
    {
        // A batch job someone waits for: every processor. Gone with the engine before the
        // picture is written, so the two never take memory together.
        RenderPool pool(QThread::idealThreadCount());
        DataModuleComposeHost host(dm);
        CycleEngine engine(options.mode, host, pool, virtualScreen);
        engine.LoadFrames();
        // An early return here also destroys the engine, host and pool at the end of the block.
        if (engine.Model().Frames().isEmpty())
            return Fail(QStringLiteral("the settings hold no frames to compose (try --demo)"));
        bool produced = false;
        for (int cycle = 0; cycle < options.cycles; ++cycle) {
            // A fresh loop for each cycle. The connection uses the loop as its context, so it is
            // dropped when the loop goes out of scope, and an earlier cycle's handler can never
            // quit a later loop.
            QEventLoop loop;
            QObject::connect(&engine, &CycleEngine::cycleCompleted, &loop,
                             [&](bool, bool anything) {
                                 // Overwritten each cycle, so only the last cycle's answer decides
                                 // the warning below.
                                 produced = anything;
                                 loop.quit();
                             });
            // If the cycle never signals, the timer quits the loop, and the Elaborating check
            // below tells that case apart from completion.
            QTimer::singleShot(CycleTimeoutMs, &loop, &QEventLoop::quit);
            engine.StartCycle(options.mode == OutputMode::DesktopBackground);
            // The loop is entered only while the cycle is still running; a cycle that already
            // finished inside StartCycle has sent its signal, and waiting would only run into the
            // timeout.
            if (engine.Elaborating()) loop.exec();
            if (engine.Elaborating())
                return Fail(QStringLiteral("a cycle did not complete in time"));
        }
        PrintPhase("compose", phase.restart());
        if (!produced) PrintError(QStringLiteral("warning: no frame had anything to show"));

        // Taken inside the block while the engine still exists.
        snapshot = engine.Snapshot();
        PrintPhase("snapshot", phase.restart());
    }

    const QString path = options.output.isEmpty()
                             ? dm.Folders().data + QStringLiteral("background.bmp")
                             : options.output;
    WallpaperJob job =
        MakeWallpaperJob(std::exchange(snapshot, {}), path, virtualScreen.topLeft(), dm.Settings());
    // Copied before the job is moved into WriteWallpaperPicture, since the job's members cannot be
    // used after the move.
    const platform::WallpaperPicture written{path, job.monitors, job.virtualTopLeft};
    if (!WriteWallpaperPicture(std::move(job)).written)
        return Fail(QStringLiteral("cannot write %1").arg(path));
    PrintPhase("write", phase.restart());

    if (options.set) {
        const auto setter = platform::CreateWallpaperSetter();
        // Applies the file just written, with the same monitor layout and virtual origin.
        const platform::WallpaperResult result = setter->Apply(written);
        PrintPhase("set", phase.restart());
        // The message names the setter that was tried along with its error.
        if (!result.Succeeded())
            return Fail(QStringLiteral("the wallpaper was not set (%1): %2")
                            .arg(setter->Name(), result.error));
    }
    // The path is printed only after every requested step has succeeded.
    PrintOut(QStringLiteral("picture: %1\n").arg(path));
    return ExitDone;
}

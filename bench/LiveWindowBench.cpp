// The live desktop's drawing, measured: two 1920x1080 monitors, one window each, 40 photos in two
// polaroid frames coming in with fade and zoom while the workers render; then full repaints, hover
// moves, the processor time out of view between cycles, and the first paint of every monitor
// after the desktop comes into view. Run by hand:
//   build/bin/bench_live_window            (offscreen; DISPLAY with QT_QPA_PLATFORM=xcb for X11)
#include "TDM.h"
#include "TFormDesktop.h"
#include "TSafeRegistry.h"
#include "WindowBenchProfile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

constexpr int Photos = 40;

// Length of the out-of-view measurement: the processor time and the paint count are both taken
// over this span.
constexpr int IdleMs = 3000;

// Counts and times the windows' paints from the outside.
class PaintClock : public QObject {
public:
    // Keyed by the window the filter saw. Each list grows in arrival order, so neighbouring
    // entries give the gap between two paints of the same window.
    QHash<QObject*, QList<qint64>> arrivals;  // by window, ms since start
    QElapsedTimer clock;
    // Records the time of each Paint event and returns false, so the window still handles the
    // event and measuring does not change what is drawn.
    bool eventFilter(QObject* window, QEvent* event) override {
        if (event->type() == QEvent::Paint) arrivals[window] << clock.elapsed();
        return false;
    }
    // Total paints over all windows. It is taken before and after a span, and the difference gives
    // that span's paints.
    qsizetype Count() const {
        qsizetype count = 0;
        for (const QList<qint64>& times : arrivals) count += times.size();
        return count;
    }
};

// Writes the photos and the settings the desktop reads: one data source listing the photo folder,
// the screen saver off, and two enabled frames. Each frame shows one subframe of type 3 that draws
// from that source. A subframe is linked to its frame by the same GUID, written both in
// subFramesOrder and as its own key name. This must run before the desktop loads its settings.
void Configure(const QString& photos) {
    WriteBenchPhotos(photos, Photos);
    TSafeRegistry key;
    const QString source = QStringLiteral("{BE0C0000-0000-4000-8000-000000000001}");
    key.OpenKey(QStringLiteral("DataSources\\") + source, true);
    key.WriteInteger(QStringLiteral("type"), 2);
    key.WriteString(QStringLiteral("directoriesOrder"), QStringLiteral("{D}"));
    key.OpenKey(QStringLiteral("DataSources\\") + source + QStringLiteral("\\{D}"), true);
    key.WriteInteger(QStringLiteral("enabled"), 1);
    key.WriteString(QStringLiteral("directory"), photos);
    key.OpenKey(QStringLiteral("ScreenSaver"), true);
    key.WriteInteger(QStringLiteral("enabled"), 0);
    // i = 0 gives the frame at left 0 and i = 1 the frame at left 1920, matching the two monitor
    // rectangles given to the profile.
    for (int i = 0; i < 2; ++i) {
        const QString frame = QStringLiteral("{BE0C0001-0000-4000-8000-00000000000%1}").arg(i);
        const QString sub = QStringLiteral("{BE0C0002-0000-4000-8000-00000000000%1}").arg(i);
        key.OpenKey(QStringLiteral("DesktopBackground\\Frames\\") + frame, true);
        key.WriteInteger(QStringLiteral("enabled"), 1);
        key.WriteInteger(QStringLiteral("left"), i * 1920);
        key.WriteInteger(QStringLiteral("top"), 0);
        key.WriteInteger(QStringLiteral("width"), 1920);
        key.WriteInteger(QStringLiteral("height"), 1080);
        key.WriteString(QStringLiteral("subFramesOrder"), sub);
        key.OpenKey(
            QStringLiteral("DesktopBackground\\Frames\\") + frame + QStringLiteral("\\Background"),
            true);
        key.WriteInteger(QStringLiteral("type"), 1);
        key.WriteInteger(QStringLiteral("backgroundColor"), 0x302820);
        key.OpenKey(QStringLiteral("SubFrames\\") + sub, true);
        key.WriteInteger(QStringLiteral("enabled"), 1);
        key.WriteInteger(QStringLiteral("type"), 3);
        key.OpenKey(QStringLiteral("SubFrames\\") + sub + QStringLiteral("\\3"), true);
        key.WriteString(QStringLiteral("dataSourceGUID"), source);
        key.OpenKey(QStringLiteral("SubFrames\\") + sub + QStringLiteral("\\3\\GeneralPhotos"),
                    true);
        key.WriteInteger(QStringLiteral("photoMode"), 0);
        // 40 / 2 = 20 photos for each frame, so the two frames together take all of them.
        key.WriteInteger(QStringLiteral("numberOfPhotos"), Photos / 2);
        key.WriteInteger(QStringLiteral("rotation"), 20);
        key.WriteInteger(QStringLiteral("random"), 20);
    }
}

// Takes the list by value, so sorting leaves the caller's list alone. An even count returns the
// upper middle: {1, 2, 3, 4} gives 3. An empty list gives 0, so a window that never painted during
// the cycle still prints.
double Median(QList<double> values) {
    if (values.isEmpty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    // Out of the user's cache too, so that every photo is decoded afresh.
    WindowBenchProfile profile({QRect(0, 0, 1920, 1080), QRect(1920, 0, 1920, 1080)});
    QApplication app(argc, argv);
    Configure(profile.Path() + QStringLiteral("/photos"));

    TDM dm({});
    dm.StartUp(TDM::UpdateCheckAtStart::None);
    TFormDesktop desktop(dm, OutputMode::DesktopBackground);
    desktop.LoadSettings();
    const QList<DesktopMonitorWindow*> windows = desktop.Windows();
    PaintClock paints;
    // Filters go in before ShowOnDesktop, so the first paints of each window are recorded.
    for (DesktopMonitorWindow* window : windows) window->installEventFilter(&paints);
    desktop.ShowOnDesktop();
    // All recorded times are milliseconds from here.
    paints.clock.start();

    // The first cycle starts a second after set-up and finds the photos still being listed; the
    // one after it shows them, coming in with their effects while the workers render.
    qint64 cycleStart = 0;
    // Set again each time elaboration begins, so cycleStart ends up holding the start of the last
    // cycle that began, which is the one measured.
    QObject::connect(desktop.Composer(), &DesktopComposer::elaboratingChanged, &app,
                     [&](bool elaborating) {
                         if (elaborating) cycleStart = paints.clock.elapsed();
                     });
    // How long the event loop, which paints, was kept from its turn during the cycle.
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    qint64 lastTick = 0, longestTickGap = 0;
    QObject::connect(&ticker, &QTimer::timeout, &app, [&] {
        const qint64 now = paints.clock.elapsed();
        // A gap counts only when both ticks fall inside the cycle: cycleStart > 0 means a cycle
        // has begun, and lastTick >= cycleStart drops the gap that spans its start.
        if (cycleStart > 0 && lastTick >= cycleStart)
            longestTickGap = std::max(longestTickGap, now - lastTick);
        lastTick = now;
    });
    ticker.start(5);
    bool produced = false;
    // Up to 5 cycles, each waited for at most 30 s. The loop ends at the first cycle that reports
    // it produced something.
    for (int attempt = 0; attempt < 5 && !produced; ++attempt) {
        QEventLoop cycle;
        QTimer::singleShot(30000, &cycle, &QEventLoop::quit);
        // The connection's context is this attempt's loop. It is dropped when the loop is
        // destroyed, so a later cycleCompleted cannot reach a loop that no longer exists.
        QObject::connect(desktop.Composer(), &DesktopComposer::cycleCompleted, &cycle,
                         [&](bool anything) {
                             produced = anything;
                             cycle.quit();
                         });
        cycle.exec();
    }
    if (!produced) {
        std::printf("no cycle showed the photos (elaborating: %d)\n",
                    int(desktop.Composer()->Elaborating()));
        return 1;
    }
    ticker.stop();
    const qint64 cycleEnd = paints.clock.elapsed();
    // Spans from the start of the producing cycle to its completion.
    const double seconds = (cycleEnd - cycleStart) / 1000.0;
    qsizetype cyclePaints = 0;
    for (DesktopMonitorWindow* window : windows) {
        QList<double> gaps;
        const QList<qint64>& arrivals = paints.arrivals[window];
        // A gap counts only when its earlier paint is at or after cycleStart. With paints at 900,
        // 1010 and 1050 ms and cycleStart 1000, only the 40 ms gap counts.
        for (int i = 1; i < arrivals.size(); ++i)
            if (arrivals[i - 1] >= cycleStart) gaps << double(arrivals[i] - arrivals[i - 1]);
        cyclePaints += gaps.size();
        std::printf(
            "monitor %s, cycle of %d photos with effects: %lld paints in %.2f s = %.1f frames/s, "
            "median gap %.1f ms, longest gap %.0f ms\n",
            qPrintable(window->MonitorScreen()->name()), Photos,
            static_cast<long long>(gaps.size()), seconds, seconds > 0 ? gaps.size() / seconds : 0.0,
            Median(gaps), gaps.isEmpty() ? 0.0 : *std::max_element(gaps.begin(), gaps.end()));
    }
    std::printf("all monitors: %lld paints = %.1f per second; longest gap of a 5 ms tick %lld ms\n",
                static_cast<long long>(cyclePaints), seconds > 0 ? cyclePaints / seconds : 0.0,
                static_cast<long long>(longestTickGap));

    QList<double> full;
    // repaint() paints at once, so each sample covers the drawing of all windows, 20 samples in
    // all.
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer t;
        t.start();
        for (DesktopMonitorWindow* window : windows) window->repaint();
        full << t.nsecsElapsed() / 1e6;
    }
    std::printf("full repaint of %lld monitors: median %.1f ms\n",
                static_cast<long long>(windows.size()), Median(full));

    QList<double> hover;
    // A fixed seed gives the same 300 pointer positions on every run.
    QRandomGenerator random(11);
    for (int i = 0; i < 300; ++i) {
        DesktopMonitorWindow* window = windows[int(random.bounded(int(windows.size())))];
        const QPointF at(random.bounded(window->width()), random.bounded(window->height()));
        QElapsedTimer t;
        t.start();
        QMouseEvent move(QEvent::MouseMove, at, window->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(window, &move);
        // Each window's visible region is repainted synchronously after the move, so the sample
        // includes whatever redraw the hover caused.
        for (DesktopMonitorWindow* shown : windows) shown->repaint(shown->visibleRegion());
        hover << t.nsecsElapsed() / 1e6;
    }
    std::printf("hover move and repaint: median %.2f ms, slowest %.1f ms\n", Median(hover),
                *std::max_element(hover.begin(), hover.end()));

    // Out of view the windows are unmapped: between cycles nothing is painted or computed.
    desktop.HideFromView();
    // Lets the hide take effect before the baseline count is taken.
    QCoreApplication::processEvents();
    const auto paintsBefore = paints.Count();
    // std::clock counts the process's processor time, so work done by other threads counts too.
    const std::clock_t cpuBefore = std::clock();
    QEventLoop idle;
    QTimer::singleShot(IdleMs, &idle, &QEventLoop::quit);
    idle.exec();
    std::printf("out of view for %d ms between cycles: %.1f ms of processor time, %lld paints\n",
                IdleMs, double(std::clock() - cpuBefore) * 1000.0 / CLOCKS_PER_SEC,
                static_cast<long long>(paints.Count() - paintsBefore));

    // Coming into view, every monitor's window is mapped and painted whole from the scene.
    QElapsedTimer live;
    live.start();
    // A copy of the per-window counts from before showing, compared against to find each window's
    // first new paint.
    const auto before = paints.arrivals;
    desktop.ShowOnDesktop();
    const auto allPainted = [&] {
        for (DesktopMonitorWindow* window : windows)
            if (paints.arrivals[window].size() == before[window].size()) return false;
        return true;
    };
    // Polls for at most 5 s, handling events for up to 1 ms at a time. The report marks the case
    // where some monitor never painted.
    while (!allPainted() && live.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    std::printf("into view, first paint of every monitor: %.1f ms%s\n", live.nsecsElapsed() / 1e6,
                allPainted() ? "" : " (not all painted)");
    return 0;
}

// The frame placement view while a frame is dragged among 40 others over two 1920x1080 monitors:
// the time of a repaint of the whole view, of each pointer move with the repaint it causes, and
// of the write when the drag ends.
// Run by hand:
//   build/bin/bench_frame_placement          (offscreen; DISPLAY with QT_QPA_PLATFORM=xcb for X11)
#include "FramePlacementView.h"
#include "TDM.h"
#include "TSafeRegistry.h"
#include "WindowBenchProfile.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int Frames = 40;
constexpr int Moves = 300;
const QString FramesKey = QStringLiteral("DesktopBackground\\Frames");

// 40 enabled frames of 360x300 in rows over both monitors, each with two subframes to name.
void Configure() {
    for (int i = 0; i < Frames; ++i) {
        const QString subFrame = QStringLiteral("{S%1}").arg(i);
        TSafeRegistry key;
        key.OpenKey(QStringLiteral("SubFrames\\") + subFrame, true);
        key.WriteInteger(QStringLiteral("type"), 1 + i % 7);
        key.WriteBool(QStringLiteral("enabled"), true);
        key.OpenKey(FramesKey + QStringLiteral("\\{F%1}").arg(i), true);
        key.WriteBool(QStringLiteral("enabled"), true);
        key.WriteString(QStringLiteral("subFramesOrder"), subFrame + QLatin1Char(',') + subFrame);
        key.WriteInteger(QStringLiteral("left"), (i % 10) * 384);
        key.WriteInteger(QStringLiteral("top"), (i / 10) * 270);
        key.WriteInteger(QStringLiteral("width"), 360);
        key.WriteInteger(QStringLiteral("height"), 250);
    }
}

double Percentile(QList<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values[qsizetype(share * double(values.size() - 1))];
}

}  // namespace

int main(int argc, char** argv) {
    const WindowBenchProfile profile({QRect(0, 0, 1920, 1080), QRect(1920, 0, 1920, 1080)});
    QApplication app(argc, argv);
    TDM dm({});
    Configure();

    FramePlacementView view(dm, FramesKey);
    view.resize(1000, 320);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view)) return 1;

    // The whole view, as after a key press or a selection.
    QList<double> fullMs;
    QElapsedTimer clock;
    for (int i = 0; i < 50; ++i) {
        clock.start();
        view.repaint();
        fullMs << double(clock.nsecsElapsed()) / 1e6;
    }

    // One frame dragged to and fro across the others; each move painted at once, as the display
    // would show it.
    const QPoint start = view.Shown(QStringLiteral("{F12}")).frame.center();
    QTest::mousePress(&view, Qt::LeftButton, {}, start);
    QList<double> moveMs;
    for (int i = 1; i <= Moves; ++i) {
        const int phase = i % 200;
        const QPoint to = start + QPoint(phase < 100 ? phase * 4 : (200 - phase) * 4, i % 37);
        clock.start();
        QTest::mouseMove(&view, to);
        view.repaint();
        moveMs << double(clock.nsecsElapsed()) / 1e6;
    }
    clock.start();
    QTest::mouseRelease(&view, Qt::LeftButton, {}, start + QPoint(40, 10));
    const double releaseMs = double(clock.nsecsElapsed()) / 1e6;

    std::printf("%d frames, %d moves, view 1000x320\n", Frames, Moves);
    std::printf("move and repaint: median %.2f ms, 95th percentile %.2f ms, longest %.2f ms\n",
                Percentile(moveMs, 0.5), Percentile(moveMs, 0.95), Percentile(moveMs, 1.0));
    std::printf("whole view: median %.2f ms, longest %.2f ms\n", Percentile(fullMs, 0.5),
                Percentile(fullMs, 1.0));
    std::printf("end of the drag with its write: %.2f ms\n", releaseMs);
    return 0;
}

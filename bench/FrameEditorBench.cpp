// The frame editor's opening, measured: a store with 40 frames of three subframes each and 200
// data sources (every fourth a photo source the background page lists), the editor opened on one
// frame of twenty subframes; the time from creating the window to its first complete paint, and
// to each of its pages painted. Run by hand:
//   build/bin/bench_frame_editor            (offscreen, one 1920x1080 monitor)
#include "TDM.h"
#include "TFormSettingsFrame.h"
#include "TSafeRegistry.h"
#include "WindowBenchProfile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTabWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Frames = 40;
constexpr int SubFramesPerFrame = 3;
constexpr int EditedFrameSubFrames = 20;
constexpr int Sources = 200;
constexpr int Rounds = 15;

void Configure() {
    WriteBenchValues("Facebook\\Accounts\\555", {{"name", "Ann Example"}});
    for (int s = 0; s < Sources; ++s) {
        const int type = s % 8;  // every type, the photo types 0, 1, 2 and 6 among them
        WriteBenchValues(
            QStringLiteral("DataSources\\{S%1}").arg(s, 3, 10, QChar('0')),
            {{"type", type}, {"uid", "555"}, {"notes", QStringLiteral("source %1").arg(s)}});
    }
    for (int f = 0; f < Frames; ++f) {
        const int count = f == 0 ? EditedFrameSubFrames : SubFramesPerFrame;
        QStringList order;
        for (int i = 0; i < count; ++i) {
            const QString key = QStringLiteral("{F%1-S%2}").arg(f).arg(i);
            order << key;
            WriteBenchValues("SubFrames\\" + key,
                             {{"type", 1}, {"enabled", 1}, {"notes", "photos"}});
            WriteBenchValues("SubFrames\\" + key + "\\1", {{"dataSourceGUID", "{S000}"}});
        }
        const QString frame = QStringLiteral("DesktopBackground\\Frames\\{F%1}").arg(f);
        WriteBenchValues(frame, {{"enabled", 1},
                                 {"left", (f % 8) * 230},
                                 {"top", (f / 8) * 200},
                                 {"width", 220},
                                 {"height", 190},
                                 {"subFramesOrder", order.join(',')}});
        WriteBenchValues(frame + "\\Background",
                         {{"type", 3}, {"backgroundDataSourceGUID", "{S008}"}});
    }
}

}  // namespace

int main(int argc, char** argv) {
    const WindowBenchProfile profile({QRect(0, 0, 1920, 1080)});
    QApplication app(argc, argv);
    Configure();
    TDM dm({});

    QList<double> opened, pages;
    for (int round = 0; round < Rounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        TFormSettingsFrame editor(dm, "DesktopBackground\\Frames", "{F0}");
        editor.show();
        editor.grab();  // every child painted once, as the first expose paints them
        opened.append(clock.nsecsElapsed() / 1e6);
        for (int tab = 1; tab < editor.Pages()->count(); ++tab) {
            clock.restart();
            editor.Pages()->setCurrentIndex(tab);
            editor.grab();
            pages.append(clock.nsecsElapsed() / 1e6);
        }
        editor.hide();
    }
    std::printf("frame editor, %d frames, %d sources, %d subframes listed, %d rounds\n", Frames,
                Sources, EditedFrameSubFrames, Rounds);
    std::printf("  open and first paint: median %.1f ms, first %.1f ms, max %.1f ms\n",
                Summarise(opened).median, opened.front(), Summarise(opened).worst);
    std::printf("  page switch and paint: median %.1f ms, max %.1f ms\n", Summarise(pages).median,
                Summarise(pages).worst);
    return 0;
}

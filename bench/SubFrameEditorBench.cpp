// The subframe editor, measured: a store with 200 data sources (half of them Twitter tweets), the
// editor opened 20 times on a tweets subframe from the desktop (its tweets page first) until its
// first paint has ended, then 50 changes of the tweet cards' background colour, each until the
// preview shows the redrawn card (the 50 ms the preview waits for further changes included).
// Run by hand:
//   build/bin/bench_subframe_editor        (offscreen unless QT_QPA_PLATFORM says otherwise)
#include "StandardColours.h"
#include "TDM.h"
#include "TFormSettingsSubFrame.h"
#include "TSafeRegistry.h"
#include "WindowBenchProfile.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int Sources = 200;
constexpr int Openings = 20;
constexpr int ColourChanges = 50;
const QString SubFrame = QStringLiteral("{BENCH}");

void Configure() {
    for (int i = 0; i < Sources; ++i) {
        TSafeRegistry source;
        source.OpenKey(QStringLiteral("DataSources\\{S%1}").arg(i, 3, 10, QChar('0')), true);
        source.WriteInteger(QStringLiteral("type"), i % 2 == 0 ? 7 : 4);
        source.WriteString(QStringLiteral("notes"), QStringLiteral("Source number %1").arg(i));
    }
    TSafeRegistry subFrame;
    subFrame.OpenKey(QStringLiteral("SubFrames\\") + SubFrame, true);
    subFrame.WriteInteger(QStringLiteral("type"), 7);
    subFrame.WriteBool(QStringLiteral("enabled"), true);
}

// Counts the editor's paints from the outside.
class PaintWatch : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    const WindowBenchProfile profile;
    QApplication app(argc, argv);
    Configure();
    TDM dm({});
    dm.StartUp(TDM::UpdateCheckAtStart::None);

    QList<double> opening;
    for (int i = 0; i < Openings; ++i) {
        QElapsedTimer clock;
        clock.start();
        TFormSettingsSubFrame editor(dm, SubFrame, TFormSettingsSubFrame::Opener::Desktop);
        PaintWatch watch;
        editor.installEventFilter(&watch);
        editor.show();
        while (!watch.painted) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::processEvents();  // the paint itself ends after its event
        opening << double(clock.nsecsElapsed()) / 1e6;
    }

    TFormSettingsSubFrame editor(dm, SubFrame, TFormSettingsSubFrame::Opener::Desktop);
    editor.show();
    QList<QAction*> colours;
    for (QAction* action :
         editor.findChild<QToolButton*>(QStringLiteral("ColorButtonTwitterTweetsBackground"))
             ->menu()
             ->actions())
        if (!action->isSeparator() && !action->text().contains(QLatin1Char('&'))) colours << action;
    QList<double> redraw;
    for (int i = 0; i < ColourChanges; ++i) {
        QEventLoop shown;
        QObject::connect(&editor, &TFormSettingsSubFrame::previewDrawn, &shown, &QEventLoop::quit);
        QTimer::singleShot(2000, &shown, &QEventLoop::quit);
        QElapsedTimer clock;
        clock.start();
        colours[i % colours.size()]->trigger();
        shown.exec();
        redraw << double(clock.nsecsElapsed()) / 1e6;
    }

    const BenchSummary open = Summarise(opening);
    const BenchSummary preview = Summarise(redraw);
    std::printf("editor opened and painted (%d sources, %d times): median %.1f ms, worst %.1f ms\n",
                Sources, Openings, open.median, open.worst);
    std::printf(
        "tweet preview redrawn after a colour change (%d times): median %.1f ms, worst "
        "%.1f ms\n",
        ColourChanges, preview.median, preview.worst);
    return 0;
}

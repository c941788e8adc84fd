// The settings window's first paint with a large configuration: 200 data sources, 40 frames of
// the desktop background (each with a subframe) and 3 accounts. Measures, as medians of several
// openings, the time from creating the window to its first complete paint on the general page,
// and from choosing the data sources tab and the desktop background's frames tab to their
// complete paint. Run by hand:
//   build/bin/bench_settings_window          (offscreen 1366x768 unless QT_QPA_PLATFORM is set)
#include "DataSourcesPage.h"
#include "FramesPanel.h"
#include "TDM.h"
#include "TFormSettings.h"
#include "TSafeRegistry.h"
#include "WindowBenchSetup.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int Sources = 200;
constexpr int Frames = 40;
constexpr int Rounds = 7;

void Write(const QString& path, const QList<std::pair<QString, QVariant>>& values) {
    TSafeRegistry key;
    key.OpenKey(path, true);
    for (const auto& [name, value] : values)
        if (value.typeId() == QMetaType::QString)
            key.WriteString(name, value.toString());
        else
            key.WriteInteger(name, value.toInt());
}

void Configure() {
    Write("Facebook\\Accounts\\555", {{"name", "Ann"}});
    Write("Instagram\\Accounts\\42", {{"username", "cat"}});
    Write("Twitter\\Accounts\\9", {{"screen_name", "bea"}});
    for (int i = 0; i < Sources; ++i) {
        const QString key = QStringLiteral("{source-%1}").arg(i);
        const int type = i % 3 == 0 ? 0 : i % 3 == 1 ? 4 : 2;
        Write("DataSources\\" + key, {{"type", type},
                                      {"uid", "555"},
                                      {"notes", QStringLiteral("source %1").arg(i)},
                                      {"url", QStringLiteral("http://example.invalid/%1").arg(i)}});
    }
    for (int i = 0; i < Frames; ++i) {
        const QString frame = QStringLiteral("{frame-%1}").arg(i);
        const QString subFrame = QStringLiteral("{subframe-%1}").arg(i);
        Write("DesktopBackground\\Frames\\" + frame, {{"enabled", 1},
                                                      {"left", (i % 8) * 160},
                                                      {"top", (i / 8) * 150},
                                                      {"width", 200},
                                                      {"height", 180},
                                                      {"subFramesOrder", subFrame}});
        Write("SubFrames\\" + subFrame, {{"enabled", 1}, {"type", 1}});
        Write("SubFrames\\" + subFrame + "\\1",
              {{"dataSourceGUID", QStringLiteral("{source-%1}").arg(i * 3)}});
    }
}

// Milliseconds until the widget has painted once completely (a paint of the whole window
// forced and waited for).
double PaintedMs(QWidget& window, const QElapsedTimer& since) {
    window.repaint();
    QCoreApplication::processEvents();
    return since.nsecsElapsed() / 1e6;
}

double Median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir profile;
    SetUpWindowBench(profile);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    Configure();
    TDM dm({});

    QList<double> opened, sources, frames;
    int listedSources = 0, listedFrames = 0;
    for (int round = 0; round < Rounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        TFormSettings window(dm);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) return 1;
        opened << PaintedMs(window, clock);
        clock.restart();
        window.PageControlMaster()->setCurrentIndex(TFormSettings::DataSources);
        sources << PaintedMs(window, clock);
        clock.restart();
        window.PageControlMaster()->setCurrentIndex(TFormSettings::DesktopBackground);
        window.findChild<QTabWidget*>("PageControlDesktopBackground")->setCurrentIndex(1);
        frames << PaintedMs(window, clock);
        listedSources = window.DataSourcesTab()->List()->count();
        listedFrames = window.Frames(0)->List()->count();
        window.close();
    }
    std::printf(
        "settings window, %d sources (%d listed), %d frames (%d listed), median of %d "
        "openings:\n",
        Sources, listedSources, Frames, listedFrames, Rounds);
    std::printf("  created to first complete paint   %7.1f ms\n", Median(opened));
    std::printf("  data sources tab painted          %7.1f ms\n", Median(sources));
    std::printf("  frames tab read and painted       %7.1f ms\n", Median(frames));
    return 0;
}

// The live desktop's drawing, measured: two 1920x1080 monitors, 40 photos in two polaroid frames
// coming in with fade and zoom while the workers render; then full repaints, hover moves, and the
// first paint after the window comes into view. Run by hand:
//   build/bin/bench_live_window            (offscreen; DISPLAY with QT_QPA_PLATFORM=xcb for X11)
#include "TDM.h"
#include "TFormDesktop.h"
#include "TSafeRegistry.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int Photos = 40;

// Counts and times the window's paints from the outside.
class PaintClock : public QObject {
public:
    QList<qint64> arrivals;  // ms since start
    QElapsedTimer clock;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) arrivals << clock.elapsed();
        return false;
    }
};

void Configure(const QString& photos) {
    QDir().mkpath(photos);
    QRandomGenerator random(7);
    for (int i = 0; i < Photos; ++i) {
        QImage photo(1600, 1200, QImage::Format_RGB32);
        QPainter painter(&photo);
        painter.fillRect(photo.rect(), QColor::fromHsv(int(random.bounded(360)), 160, 200));
        painter.setBrush(QColor::fromHsv(int(random.bounded(360)), 200, 120));
        painter.drawEllipse(QPoint(800, 600), 400 + i * 5, 300);
        painter.end();
        photo.save(photos + QStringLiteral("/p%1.jpg").arg(i, 2, 10, QChar('0')), "JPEG", 88);
    }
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
        key.WriteInteger(QStringLiteral("numberOfPhotos"), Photos / 2);
        key.WriteInteger(QStringLiteral("rotation"), 20);
        key.WriteInteger(QStringLiteral("random"), 20);
    }
}

double Median(QList<double> values) {
    if (values.isEmpty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir profile;
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        qputenv(name, (profile.path() + QLatin1Char('/') + QLatin1String(name)).toUtf8());
    QDir().mkpath(qEnvironmentVariable("XDG_RUNTIME_DIR"));
    QFile::setPermissions(qEnvironmentVariable("XDG_RUNTIME_DIR"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        QFile screens(profile.path() + QStringLiteral("/screens.json"));
        screens.open(QIODevice::WriteOnly);
        screens.write(R"({"screens":[
            {"name":"A","x":0,"y":0,"width":1920,"height":1080,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1},
            {"name":"B","x":1920,"y":0,"width":1920,"height":1080,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
        screens.close();
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens.fileName()).toUtf8());
    }
    QApplication app(argc, argv);
    Configure(profile.path() + QStringLiteral("/photos"));

    TDM dm({});
    dm.StartUp();
    TFormDesktop desktop(dm, OutputMode::DesktopBackground);
    PaintClock paints;
    desktop.installEventFilter(&paints);
    desktop.LoadSettings();
    desktop.ShowOnDesktop();
    paints.clock.start();

    // The first cycle starts a second after set-up and finds the photos still being listed; the
    // one after it shows them, coming in with their effects while the workers render.
    qint64 cycleStart = 0;
    QObject::connect(desktop.Composer(), &DesktopComposer::elaboratingChanged, &app,
                     [&](bool elaborating) {
                         if (elaborating) cycleStart = paints.clock.elapsed();
                     });
    bool produced = false;
    for (int attempt = 0; attempt < 5 && !produced; ++attempt) {
        QEventLoop cycle;
        QTimer::singleShot(30000, &cycle, &QEventLoop::quit);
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
    const qint64 cycleEnd = paints.clock.elapsed();
    QList<double> gaps;
    for (int i = 1; i < paints.arrivals.size(); ++i)
        if (paints.arrivals[i - 1] >= cycleStart)
            gaps << double(paints.arrivals[i] - paints.arrivals[i - 1]);
    const double seconds = (cycleEnd - cycleStart) / 1000.0;
    std::printf(
        "cycle of %d photos with effects: %lld paints in %.2f s = %.1f frames/s, "
        "median gap %.1f ms, longest gap %.0f ms\n",
        Photos, static_cast<long long>(gaps.size()), seconds,
        seconds > 0 ? gaps.size() / seconds : 0.0, Median(gaps),
        gaps.isEmpty() ? 0.0 : *std::max_element(gaps.begin(), gaps.end()));

    QList<double> full;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer t;
        t.start();
        desktop.repaint();
        full << t.nsecsElapsed() / 1e6;
    }
    std::printf("full repaint of %dx%d: median %.1f ms\n", desktop.width(), desktop.height(),
                Median(full));

    QList<double> hover;
    QRandomGenerator random(11);
    for (int i = 0; i < 300; ++i) {
        const QPointF at(random.bounded(desktop.width()), random.bounded(desktop.height()));
        QElapsedTimer t;
        t.start();
        QMouseEvent move(QEvent::MouseMove, at, desktop.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(&desktop, &move);
        desktop.repaint(desktop.visibleRegion());
        hover << t.nsecsElapsed() / 1e6;
    }
    std::printf("hover move and repaint: median %.2f ms, slowest %.1f ms\n", Median(hover),
                *std::max_element(hover.begin(), hover.end()));

    // Out of view the window keeps its picture; coming into view it is moved, and the worst case
    // paints it whole once more.
    desktop.HideOffScreen();
    QCoreApplication::processEvents();
    QElapsedTimer live;
    live.start();
    desktop.ShowOnDesktop();
    QCoreApplication::processEvents();
    desktop.repaint();
    std::printf("into view with a full paint: %.1f ms\n", live.nsecsElapsed() / 1e6);
    return 0;
}

/*
 * Prepares the environment a window benchmark needs before its application object is built, and
 * holds the helpers those benchmarks share for timing a paint, summarising samples and seeding
 * photos and store values. The constructor points the XDG folders into the object's own temporary
 * folder, which is deleted with the object, so the profile is declared before the application and
 * outlives it.
 */
#include "WindowBenchProfile.h"

#include "TSafeRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QWidget>

#include <algorithm>

WindowBenchProfile::WindowBenchProfile(const QList<QRect>& screens) {
    // Each variable gets a subfolder named after itself, such as <temp>/XDG_CONFIG_HOME.
    for (const char* name :
         {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        qputenv(name, (m_dir.path() + QLatin1Char('/') + QLatin1String(name)).toUtf8());
    QDir().mkpath(qEnvironmentVariable("XDG_RUNTIME_DIR"));
    // Owner-only access, as the XDG rules ask of the runtime folder.
    QFile::setPermissions(qEnvironmentVariable("XDG_RUNTIME_DIR"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Port 1 on the loopback, where nothing is expected to listen.
    for (const char* name : {"TILEVISTA_PRODUCT_DATA_SERVER", "TILEVISTA_FACEBOOK_ADDRESS",
                             "TILEVISTA_INSTAGRAM_ADDRESS", "TILEVISTA_TWITTER_ADDRESS"})
        qputenv(name, "http://127.0.0.1:1/");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        QFile file(m_dir.path() + QStringLiteral("/screens.json"));
        file.open(QIODevice::WriteOnly);
        QStringList entries;
        // Screens are named S0, S1 and so on, by the count of entries before each one is added.
        for (const QRect& screen : screens)
            entries << QStringLiteral(R"({"name":"S%1","x":%2,"y":%3,"width":%4,"height":%5,)"
                                      R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1})")
                           .arg(entries.size())
                           .arg(screen.x())
                           .arg(screen.y())
                           .arg(screen.width())
                           .arg(screen.height());
        file.write((QStringLiteral(R"({"screens":[)") + entries.join(',') + "]}").toUtf8());
        file.close();
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + file.fileName()).toUtf8());
    }
}

double PaintedMs(QWidget& window, const QElapsedTimer& since) {
    window.repaint();
    QCoreApplication::processEvents();
    return since.nsecsElapsed() / 1e6;
}

// Takes the values by copy so it can sort them. The median is the element at half the size, which
// is the upper middle one for even counts: of 20 samples, the 11th smallest. Empty input gives
// zeros.
BenchSummary Summarise(QList<double> values) {
    if (values.isEmpty()) return {};
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.last()};
}

void WriteBenchPhotos(const QString& folder, int count) {
    QDir().mkpath(folder);
    // A fixed seed gives the same photos on every run.
    QRandomGenerator random(7);
    for (int i = 0; i < count; ++i) {
        QImage photo(1600, 1200, QImage::Format_RGB32);
        QPainter painter(&photo);
        painter.fillRect(photo.rect(), QColor::fromHsv(int(random.bounded(360)), 160, 200));
        painter.setBrush(QColor::fromHsv(int(random.bounded(360)), 200, 120));
        painter.drawEllipse(QPoint(800, 600), 400 + i * 5, 300);
        painter.end();
        photo.save(folder + QStringLiteral("/p%1.jpg").arg(i, 2, 10, QChar('0')), "JPEG", 88);
    }
}

void WriteBenchValues(const QString& path, const QList<std::pair<QString, QVariant>>& values) {
    TSafeRegistry key;
    key.OpenKey(path, true);
    for (const auto& [name, value] : values)
        if (value.typeId() == QMetaType::QString)
            key.WriteString(name, value.toString());
        else
            key.WriteInteger(name, value.toInt());
}

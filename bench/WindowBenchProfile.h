#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include <utility>

class QElapsedTimer;
class QWidget;

// What every window benchmark sets up before its application exists: a throw-away profile
// (XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME and XDG_RUNTIME_DIR in a temporary folder, so
// your own settings are never touched), the web services and the product's server on a closed
// loopback port (so nothing reaches the internet), and, unless QT_QPA_PLATFORM says otherwise,
// offscreen screens at these places (by default one of 1366x768).
class WindowBenchProfile {
public:
    explicit WindowBenchProfile(const QList<QRect>& screens = {QRect(0, 0, 1366, 768)});

    QString Path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// Milliseconds from since until the window has painted once completely (a paint of the whole
// window forced and waited for).
double PaintedMs(QWidget& window, const QElapsedTimer& since);

struct BenchSummary {
    double median = 0;
    double worst = 0;
};
BenchSummary Summarise(QList<double> values);

// Writes count photos of 1600x1200 (JPEG, distinct colours and shapes) into the folder, making it.
void WriteBenchPhotos(const QString& folder, int count);

// Writes the values into the key of the store, creating it: texts as text, the rest as integers.
void WriteBenchValues(const QString& path, const QList<std::pair<QString, QVariant>>& values);

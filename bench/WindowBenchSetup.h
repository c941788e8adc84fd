#pragma once

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include <utility>

class QElapsedTimer;
class QWidget;

// What the window benchmarks share: a throw-away profile, services that lead to a closed port,
// and an offscreen 1366x768 screen unless QT_QPA_PLATFORM is set. Make it before the
// application; the profile lasts as long as the object.
class WindowBenchProfile {
public:
    WindowBenchProfile();

    QString Path() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
};

// Milliseconds until the window has painted once completely (a paint of the whole window forced
// and waited for).
double PaintedMs(QWidget& window, const QElapsedTimer& since);

double Median(QList<double> values);

// Writes the values into the key of the store, creating it: texts as text, the rest as integers.
void WriteBenchValues(const QString& path, const QList<std::pair<QString, QVariant>>& values);

#pragma once

#include <QSize>

class QTemporaryDir;

// What a window benchmark sets up before its QApplication: a throw-away profile in the folder
// (XDG config, data and runtime folders), every service and the product's server pointed at a
// closed port on the loopback, Qt WebEngine runnable as root, and, unless QT_QPA_PLATFORM is set,
// Qt's offscreen platform with one screen of the size at 96 dpi.
void PrepareWindowBench(const QTemporaryDir& profile, QSize screen);

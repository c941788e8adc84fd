#include "ScreenMonitors.h"

#include <QGuiApplication>
#include <QScreen>

QList<platform::WallpaperMonitor> ScreenMonitors() {
    QList<platform::WallpaperMonitor> monitors;
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (const QScreen* screen : QGuiApplication::screens())
        monitors.append({screen->name(), screen->geometry(), screen == primary});
    return monitors;
}

/*
 * Lists Qt's screens as wallpaper monitors in device pixels and unites their rectangles into the
 * virtual screen.
 */
#include "ScreenMonitors.h"

#include <QGuiApplication>
#include <QScreen>

QList<platform::WallpaperMonitor> ScreenMonitors() {
    QList<platform::WallpaperMonitor> monitors;
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (const QScreen* screen : QGuiApplication::screens()) {
        // Qt keeps a screen's top-left corner in device pixels and scales only its size.
        const QRect logical = screen->geometry();
        const qreal ratio = screen->devicePixelRatio();
        // A 1280x720 logical screen at ratio 1.5 becomes 1920x1080, and its corner is kept as Qt
        // gives it.
        const QRect device(logical.topLeft(), QSize(qRound(logical.width() * ratio),
                                                    qRound(logical.height() * ratio)));
        monitors.append({screen->name(), device, screen == primary});
    }
    return monitors;
}

QRect VirtualScreenOf(const QList<platform::WallpaperMonitor>& monitors) {
    QRect united;
    // An empty list gives a null QRect, and |= passes over empty rectangles.
    for (const platform::WallpaperMonitor& monitor : monitors) united |= monitor.rect;
    return united;
}

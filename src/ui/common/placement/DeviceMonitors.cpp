/*
 * Converts each Qt screen's logical geometry to device pixels. Position and size are multiplied by
 * that screen's own pixel ratio and rounded, and the primary screen is marked.
 */
#include "DeviceMonitors.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

QList<platform::WallpaperMonitor> DeviceMonitors() {
    QList<platform::WallpaperMonitor> monitors;
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect logical = screen->geometry();
        const qreal ratio = screen->devicePixelRatio();
        // For example, at ratio 1.5 a screen at 1280,0 sized 1280x720 becomes 1920,0 sized
        // 1920x1080.
        const QRect device(
            QPoint(qRound(logical.x() * ratio), qRound(logical.y() * ratio)),
            QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio)));
        monitors.append({screen->name(), device, screen == primary});
    }
    return monitors;
}

/*
 * Centres a window on the monitor under the pointer, falling back to the primary screen, and
 * returns (0,0) when no screen exists.
 */
#include "CentredOnPointerMonitor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

QPoint CentredOnPointerMonitor(QSize window) {
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    const QRect monitor = screen->geometry();
    // The clamp keeps an oversized window at the monitor's edge: 2000 wide on a 1920-wide monitor
    // starts at its left.
    return {monitor.left() + std::max(0, (monitor.width() - window.width()) / 2),
            monitor.top() + std::max(0, (monitor.height() - window.height()) / 2)};
}

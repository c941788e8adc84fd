/*
 * Keeps one cascade offset per monitor, each starting at Start, and places each window on the
 * monitor under the mouse.
 */
#include "CascadePlacement.h"

CascadePlacement::CascadePlacement(QList<QRect> monitors)
    : m_monitors(std::move(monitors)), m_next(m_monitors.size(), Start) {}

QPoint CascadePlacement::Place(QSize window, QPoint mouse) {
    for (int i = 0; i < m_monitors.size(); ++i) {
        const QRect& monitor = m_monitors[i];
        if (!monitor.contains(mouse)) continue;
        QPoint& next = m_next[i];
        // On a 1920x1080 monitor an 800x600 window resets y on the sixteenth window (40+15*30+600
        // > 1080) to (1080-600)/2 = 240, and resets x only after 1120 is passed, to 560.
        if (next.x() + window.width() > monitor.width())
            next.setX((monitor.width() - window.width()) / 2);
        if (next.y() + window.height() > monitor.height())
            next.setY((monitor.height() - window.height()) / 2);
        const QPoint place = monitor.topLeft() + next;
        next += QPoint(Step, Step);
        return place;
    }
    // With no monitor under the mouse, the window is centred on the first monitor; the cascade is
    // not advanced.
    const QRect screen = m_monitors.isEmpty() ? QRect() : m_monitors.first();
    return screen.topLeft() + QPoint((screen.width() - window.width()) / 2,
                                     (screen.height() - window.height()) / 2);
}

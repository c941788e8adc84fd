#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where the windows that the desktop's menu opens go, one cascade per monitor: each at
// (monitor left + x, monitor top + y), x and y starting at 10 and 40 and growing by 30 after
// each window; a window that would reach past the monitor's right or bottom edge starts that
// axis again at the monitor's centre for its size. Without a monitor under the mouse a window is
// centred on the primary screen.
class CascadePlacement {
public:
    static constexpr QPoint Start{10, 40};
    static constexpr int Step = 30;

    // The monitors in global coordinates; the first is the primary.
    explicit CascadePlacement(QList<QRect> monitors);

    // The top-left corner for a window of the size opened with the mouse at the point.
    QPoint Place(QSize window, QPoint mouse);

private:
    QList<QRect> m_monitors;
    QList<QPoint> m_next;  // per monitor
};

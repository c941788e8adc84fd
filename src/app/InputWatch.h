#pragma once

#include "RunMode.h"

#include <QObject>
#include <QPoint>
#include <QTimer>

#include <functional>

// The application-wide watch over mouse and keys, an event filter that never takes an event. In
// the normal run mode a real mouse move over the desktop in view shows its controls, which hide
// 2.5 s after the last move; in the screensaver a key press or a real mouse move ends it. A move
// is real when the cursor went at least 2 pixels on both axes from the last counted position on
// the screen, whichever monitor's window it is over; the first move after start only records
// where the cursor is.
class InputWatch : public QObject {
    Q_OBJECT
public:
    static constexpr int HideControlsMs = 2500;

    struct DesktopState {
        std::function<bool()> onScreen;       // the desktop window is in view
        std::function<bool()> controlsShown;  // its buttons and labels show
    };

    InputWatch(RunMode mode, DesktopState desktop, QObject* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

    // What a mouse move to the global position and a key press mean; the filter calls these.
    void MouseMovedTo(QPoint position);
    void KeyPressed();

signals:
    void showControls();
    void hideControls();
    void endScreenSaver();

private:
    // Records the position; true when it is a real move from the one before.
    bool CountMove(QPoint position);

    const RunMode m_mode;
    DesktopState m_desktop;
    QTimer m_timerHideFormDesktopGui;
    bool m_firstMouseMove = true;
    QPoint m_lastPosition;
};

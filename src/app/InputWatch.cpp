/*
 * Turns mouse moves and key presses into signals for showing and hiding the desktop's controls and
 * for ending the screensaver. Installed as an application-wide event filter, it takes each event
 * from the window and passes it on untouched. Desktop state is read through the DesktopState
 * callbacks at every event, so no copy of it is kept here. A single-shot timer, restarted on each
 * move while the controls show, emits hideControls once moves stop.
 */
#include "InputWatch.h"

#include <QMouseEvent>

namespace {

// An unset callback counts as false, so with no state supplied the controls are never shown and
// the screensaver is never ended by a move.
bool Holds(const std::function<bool()>& state) {
    return state && state();
}

}  // namespace

InputWatch::InputWatch(RunMode mode, DesktopState desktop, QObject* parent)
    : QObject(parent), m_mode(mode), m_desktop(std::move(desktop)) {
    m_timerHideFormDesktopGui.setSingleShot(true);
    m_timerHideFormDesktopGui.setInterval(HideControlsMs);
    // A coarse timer may fire 5 % (125 ms) early; the controls stay the full time.
    m_timerHideFormDesktopGui.setTimerType(Qt::PreciseTimer);
    connect(&m_timerHideFormDesktopGui, &QTimer::timeout, this, [this] {
        // The controls are checked again at timeout, so a hide that happened elsewhere meanwhile
        // gives no second signal.
        if (Holds(m_desktop.controlsShown)) emit hideControls();
    });
}

bool InputWatch::eventFilter(QObject* watched, QEvent* event) {
    // A widget's events reach its window first: take each once, from the window.
    if (watched->isWindowType()) {
        if (event->type() == QEvent::MouseMove)
            MouseMovedTo(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        else if (event->type() == QEvent::KeyPress)
            KeyPressed();
    }
    return false;
}

bool InputWatch::CountMove(QPoint position) {
    if (m_firstMouseMove) {
        m_firstMouseMove = false;
        m_lastPosition = position;
        return false;
    }
    const QPoint moved = position - m_lastPosition;
    // The last position moves only on a counted move, so small steps add up. From (100,100), a
    // move to (105,101) is dropped because y moved 1; a later move to (106,103) counts, and the
    // last position becomes (106,103).
    if (std::abs(moved.x()) < 2 || std::abs(moved.y()) < 2) return false;
    m_lastPosition = position;
    return true;
}

void InputWatch::MouseMovedTo(QPoint position) {
    if (!Holds(m_desktop.onScreen)) return;
    // Every mode other than Normal (Configure included) treats a real move as the end of the
    // screensaver.
    if (m_mode != RunMode::Normal) {
        if (CountMove(position)) emit endScreenSaver();
        return;
    }
    // CountMove is called only while the controls are hidden, but the timer restarts on any move
    // while they show, even one too small to count.
    if (!Holds(m_desktop.controlsShown) && CountMove(position)) emit showControls();
    // They stay while the mouse keeps moving.
    if (Holds(m_desktop.controlsShown)) m_timerHideFormDesktopGui.start();
}

void InputWatch::KeyPressed() {
    // Only the screensaver mode reacts to keys; in Configure a key does nothing, although a mouse
    // move still emits endScreenSaver.
    if (m_mode == RunMode::ScreenSaver) emit endScreenSaver();
}

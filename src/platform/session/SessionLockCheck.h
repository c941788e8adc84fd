#pragma once

#include "SessionLockState.h"

#include <QObject>
#include <QThreadPool>

namespace platform {

// Asks SessionLockState::Query on a thread of its own, so that a bus or a service that is slow to
// answer never holds up the thread that asks (the main thread, with the window and its timers).
// One question at a time: a Start while one is open is answered with that one. The answer comes
// as answered() on the owner's thread.
class SessionLockCheck : public QObject {
    Q_OBJECT
public:
    explicit SessionLockCheck(QObject* parent = nullptr);
    // Waits for the open question, which the time-outs of its calls bound.
    ~SessionLockCheck() override;

    void Start();

signals:
    void answered(const platform::SessionLockState& state);

private:
    QThreadPool m_thread;
    bool m_open = false;
};

}  // namespace platform

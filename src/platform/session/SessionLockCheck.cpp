/*
 * Runs SessionLockState::Query on a one-thread pool and posts the result back to this object's
 * thread with a queued call. There m_open is cleared and answered() is emitted. m_open is only set
 * and cleared on the owner's thread, so at most one query is in flight.
 */
#include "SessionLockCheck.h"

#include <QMetaObject>

namespace platform {

SessionLockCheck::SessionLockCheck(QObject* parent) : QObject(parent) {
    m_thread.setMaxThreadCount(1);
}

SessionLockCheck::~SessionLockCheck() {
    m_thread.waitForDone();
}

void SessionLockCheck::Start() {
    if (m_open) return;
    m_open = true;
    m_thread.start([this] {
        const SessionLockState state = SessionLockState::Query();
        QMetaObject::invokeMethod(
            this,
            [this, state] {
                m_open = false;
                emit answered(state);
            },
            Qt::QueuedConnection);
    });
}

}  // namespace platform

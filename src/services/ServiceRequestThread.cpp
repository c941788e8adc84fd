/*
 * Base of the request workers: it starts them, carries the stop flag and queues their callbacks to
 * the context object's thread.
 */
#include "ServiceRequestThread.h"

ServiceRequestThread::ServiceRequestThread(QObject* context, const QString& userAgent)
    : m_context(context), m_userAgent(userAgent) {}

void ServiceRequestThread::Launch() {
    // This is connected before start, so the deleteLater cannot miss a quick finish; the worker
    // must therefore be created with new.
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    start(QThread::LowPriority);
}

void ServiceRequestThread::Stop() {
    // The flag is set before the interruption request, so a worker that sees the interruption
    // already finds Stopping() true.
    m_stop.store(true);
    requestInterruption();
}

void ServiceRequestThread::Post(std::function<void()> call) {
    // Both the flag and the context pointer are checked each time a call is queued.
    if (Stopping() || !m_context) return;
    QMetaObject::invokeMethod(m_context, std::move(call), Qt::QueuedConnection);
}

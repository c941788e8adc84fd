#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>

// A request to a web service on a thread of its own. The worker works on copies, hands its
// results to callbacks run on the thread of its context object (dropped when the context is gone,
// and never after a stop request) and frees itself when it ends.
class ServiceRequestThread : public QThread {
public:
    // Starts the worker at lower priority; it deletes itself when it has ended.
    void Launch();
    // Aborts the running transfer; the worker then skips its remaining steps and reports nothing.
    void Stop();

protected:
    ServiceRequestThread(QObject* context, const QString& userAgent);

    bool Stopping() const { return m_stop.load(); }
    const std::atomic<bool>* StopFlag() const { return &m_stop; }
    const QString& UserAgent() const { return m_userAgent; }
    void Post(std::function<void()> call);

private:
    QPointer<QObject> m_context;
    const QString m_userAgent;
    std::atomic<bool> m_stop{false};
};

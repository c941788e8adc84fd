/*
 * Runs a fake bus service on its own thread. The constructor moves the object to that thread, then
 * connects and registers there and waits for the result. The destructor disconnects on that
 * thread, stops it and deletes the object.
 */
#include "FakeBusService.h"

#include <QDBusVirtualObject>

#include <atomic>

FakeBusService::FakeBusService(const QString& busAddress, const QString& serviceName,
                               const QString& path,
                               QDBusConnection::VirtualObjectRegisterOption paths,
                               QDBusVirtualObject* object)
    : m_object(object) {
    // The process-wide counter gives each instance its own connection name, so two fakes never
    // share one named connection.
    static std::atomic<int> counter = 0;
    m_connectionName = QStringLiteral("fake-bus-service-%1").arg(++counter);
    // Calls reach a registered object on the object's thread.
    m_object->moveToThread(&m_thread);
    m_thread.start();
    // BlockingQueuedConnection waits for the lambda, so the captured references stay valid and
    // m_registered is set before the constructor returns.
    QMetaObject::invokeMethod(
        m_object,
        [&] {
            QDBusConnection bus = QDBusConnection::connectToBus(busAddress, m_connectionName);
            m_registered = bus.isConnected() && bus.registerVirtualObject(path, m_object, paths) &&
                           bus.registerService(serviceName);
        },
        Qt::BlockingQueuedConnection);
}

FakeBusService::~FakeBusService() {
    QMetaObject::invokeMethod(
        m_object, [&] { QDBusConnection::disconnectFromBus(m_connectionName); },
        Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    delete m_object;
}

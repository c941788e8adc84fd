#pragma once

#include <QDBusConnection>
#include <QString>
#include <QThread>

class QDBusVirtualObject;

// One fake service on a test's own bus, served on a thread of its own so that it answers while
// the test's main thread blocks in a call to it: connects to the bus at the address there,
// registers the object at the path (and, with SubPath, every path below it) and takes the
// service name. Gives them up, and deletes the object, when it ends.
class FakeBusService {
public:
    FakeBusService(const QString& busAddress, const QString& serviceName, const QString& path,
                   QDBusConnection::VirtualObjectRegisterOption paths, QDBusVirtualObject* object);
    ~FakeBusService();
    FakeBusService(const FakeBusService&) = delete;
    FakeBusService& operator=(const FakeBusService&) = delete;

    bool Registered() const { return m_registered; }

private:
    QThread m_thread;
    QDBusVirtualObject* m_object;
    QString m_connectionName;
    bool m_registered = false;
};

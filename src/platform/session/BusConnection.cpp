/*
 * Finds the D-Bus address of the system or session bus from the environment, gives each
 * BusConnection its own named connection to it, closes that connection when the object goes, and
 * makes blocking calls that never start a service.
 */
#include "BusConnection.h"

#include <QDBusError>
#include <QFileInfo>

#include <atomic>

namespace platform {

namespace {

// What libdbus itself takes when the variable is unset.
const QString SystemBusSocket = QStringLiteral("/var/run/dbus/system_bus_socket");

QString UniqueConnectionName() {
    // Atomic and incremented on each call, so objects made on different threads still get distinct
    // names.
    static std::atomic<int> counter = 0;
    return QStringLiteral("tilevista-bus-%1").arg(++counter);
}

}  // namespace

QString BusAddress(BusKind kind) {
    if (kind == BusKind::System) {
        const QString address = qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS");
        return address.isEmpty() ? QStringLiteral("unix:path=") + SystemBusSocket : address;
    }
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (!address.isEmpty()) return address;
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // With no session variable, a session bus is only assumed when $XDG_RUNTIME_DIR/bus exists;
    // otherwise the address is empty.
    if (runtimeDir.isEmpty()) return {};
    const QString socket = runtimeDir + QStringLiteral("/bus");
    return QFileInfo::exists(socket) ? QStringLiteral("unix:path=") + socket : QString();
}

BusConnection::BusConnection(BusKind kind) : m_name(UniqueConnectionName()), m_connection(m_name) {
    const QString address = BusAddress(kind);
    // With an empty address, m_connection keeps the unconnected handle named m_name, so Call
    // returns an error reply.
    if (!address.isEmpty()) m_connection = QDBusConnection::connectToBus(address, m_name);
}

BusConnection::~BusConnection() {
    // The handle is dropped before the named connection is disconnected.
    m_connection = QDBusConnection(QString());
    QDBusConnection::disconnectFromBus(m_name);
}

QDBusMessage BusConnection::Call(QDBusMessage call, int timeoutMs) const {
    if (!m_connection.isConnected())
        return call.createErrorReply(QDBusError::Disconnected, m_connection.lastError().message());
    // A call to a service that is not running fails instead of starting it.
    call.setAutoStartService(false);
    return m_connection.call(call, QDBus::Block, timeoutMs);
}

}  // namespace platform

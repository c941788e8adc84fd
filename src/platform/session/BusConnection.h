#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>

namespace platform {

enum class BusKind { Session, System };

// How long one call to a service of the session (logind, the screensaver) may keep the caller
// waiting: short, because a cycle or the window waits for the answer.
constexpr int SessionCallTimeoutMs = 500;

// Where a bus is reached: DBUS_SESSION_BUS_ADDRESS, else the user's bus socket in
// XDG_RUNTIME_DIR; DBUS_SYSTEM_BUS_ADDRESS, else the system's socket. Read afresh at each call,
// and no bus is ever started for us (no autolaunch). Empty when the session bus has no address.
QString BusAddress(BusKind kind);

// A private connection to the session or system bus, closed when the object ends. Private, so
// that a bus that comes or goes while the program runs is found again at the next connection,
// and so that what a service ties to our connection (an inhibition) ends with the object.
class BusConnection {
public:
    explicit BusConnection(BusKind kind);
    ~BusConnection();
    BusConnection(const BusConnection&) = delete;
    BusConnection& operator=(const BusConnection&) = delete;

    // Sends the call without starting a service that is not running, and waits at most
    // timeoutMs for the answer. No bus, an error answer and the time-out (QDBusError::NoReply)
    // all come back as an error message.
    QDBusMessage Call(QDBusMessage call, int timeoutMs) const;

private:
    QString m_name;
    QDBusConnection m_connection;
};

}  // namespace platform

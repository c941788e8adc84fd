/*
 * Answers the desktop notification call on a given bus through a QDBusVirtualObject at
 * /org/freedesktop/Notifications, recording each Notify in the shared State under its mutex.
 * Notifications() reads that record back under the same mutex, in the order the calls arrived.
 */
#include "FakeNotifications.h"
#include "FakeBusService.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>

namespace {

const QString Interface = QStringLiteral("org.freedesktop.Notifications");

class NotificationsObject : public QDBusVirtualObject {
public:
    explicit NotificationsObject(FakeNotifications::State& state) : m_state(state) {}

    QString introspect(const QString&) const override { return {}; }

    // Only Notify with the full signature is accepted. Arguments 0, 3 and 4 are app name, summary
    // and body, so a call from "mail" with "New" and "Hi" is recorded as "mail | New | Hi". The
    // reply carries nextId: 1 for the first call, then 2, and so on. Every other call gets
    // UnknownMethod.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        QMutexLocker lock(&m_state.mutex);
        const QVariantList arguments = message.arguments();
        if (message.interface() == Interface && message.member() == QLatin1String("Notify") &&
            message.signature() == "susssasa{sv}i") {
            m_state.notifications << QStringList{arguments[0].toString(), arguments[3].toString(),
                                                 arguments[4].toString()}
                                         .join(QStringLiteral(" | "));
            connection.send(message.createReply(m_state.nextId++));
        } else {
            connection.send(message.createErrorReply(QDBusError::UnknownMethod, message.member()));
        }
        return true;
    }

private:
    FakeNotifications::State& m_state;
};

}  // namespace

FakeNotifications::FakeNotifications(const QString& busAddress)
    : m_service(std::make_unique<FakeBusService>(
          busAddress, Interface, QStringLiteral("/org/freedesktop/Notifications"),
          QDBusConnection::SingleNode, new NotificationsObject(m_state))) {}

FakeNotifications::~FakeNotifications() = default;

bool FakeNotifications::Registered() const {
    return m_service->Registered();
}

QStringList FakeNotifications::Notifications() const {
    QMutexLocker lock(&m_state.mutex);
    return m_state.notifications;
}

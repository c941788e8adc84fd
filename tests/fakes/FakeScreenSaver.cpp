/*
 * Serves a fake screensaver on a test's session bus and records what callers ask of it. The
 * constructor hands a ScreenSaverObject, bound to m_state, to FakeBusService. Bus messages reach
 * that object on the service's side, while the test calls the setters and readers from its own
 * thread. Both sides take the mutex in State, so the test can change answers between calls and
 * read a consistent log.
 */
#include "FakeScreenSaver.h"
#include "FakeBusService.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>

namespace {

const QString Interface = QStringLiteral("org.freedesktop.ScreenSaver");

// Answers every message sent to its object path and reads and writes the fake's State under its
// mutex.
class ScreenSaverObject : public QDBusVirtualObject {
public:
    explicit ScreenSaverObject(FakeScreenSaver::State& state) : m_state(state) {}

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        QMutexLocker lock(&m_state.mutex);
        // A silent fake claims the message but never replies, so the caller waits until its own
        // timeout. It also records nothing.
        if (m_state.silent) return true;
        const QVariantList arguments = message.arguments();
        const QString method = message.member();
        if (message.interface() != Interface) {
            connection.send(message.createErrorReply(QDBusError::UnknownInterface, {}));
        } else if (method == QLatin1String("GetActive") && message.signature().isEmpty()) {
            m_state.calls << method;
            connection.send(message.createReply(m_state.active));
        } else if (method == QLatin1String("Inhibit") && message.signature() == "ss") {
            // Cookies count up from the value in State, so the first Inhibit gets 7001 and the
            // second 7002.
            const quint32 cookie = m_state.nextCookie++;
            m_state.calls << QStringLiteral("Inhibit(%1, %2) = %3")
                                 .arg(arguments[0].toString(), arguments[1].toString())
                                 .arg(cookie);
            // For an incoming message, service() is the sender's unique bus name.
            m_state.senders << message.service();
            connection.send(message.createReply(cookie));
        } else if (method == QLatin1String("UnInhibit") && message.signature() == "u") {
            // The cookie is only logged; it is not checked against the cookies handed out.
            m_state.calls << QStringLiteral("UnInhibit(%1)").arg(arguments[0].toUInt());
            connection.send(message.createReply());
        } else {
            connection.send(message.createErrorReply(QDBusError::UnknownMethod, method));
        }
        // Returning true means the message was handled, including error replies and silence.
        return true;
    }

private:
    FakeScreenSaver::State& m_state;
};

}  // namespace

// m_state is declared before m_service, so the state exists before the object that refers to it is
// created.
FakeScreenSaver::FakeScreenSaver(const QString& busAddress, const QString& path)
    : m_service(std::make_unique<FakeBusService>(busAddress, Interface, path,
                                                 QDBusConnection::SingleNode,
                                                 new ScreenSaverObject(m_state))) {}

// Defined here because the header only declares FakeBusService, and unique_ptr needs the complete
// type to delete it.
FakeScreenSaver::~FakeScreenSaver() = default;

bool FakeScreenSaver::Registered() const {
    return m_service->Registered();
}

void FakeScreenSaver::SetActive(bool active) {
    QMutexLocker lock(&m_state.mutex);
    m_state.active = active;
}

void FakeScreenSaver::SetSilent(bool silent) {
    QMutexLocker lock(&m_state.mutex);
    m_state.silent = silent;
}

QStringList FakeScreenSaver::Calls() const {
    QMutexLocker lock(&m_state.mutex);
    return m_state.calls;
}

QStringList FakeScreenSaver::Senders() const {
    QMutexLocker lock(&m_state.mutex);
    return m_state.senders;
}

/*
 * Serves a minimal logind on a given bus: one QDBusVirtualObject, registered at the manager path
 * with SubPath, answers both the manager and every session path beneath it. The object and the
 * FakeLogind setters share one State under its mutex, so a test can change a session's LockedHint
 * or silence the service while calls are being handled. GetSession and the LockedHint property
 * read the same lockedHints map, and its keys are the known sessions.
 */
#include "FakeLogind.h"
#include "FakeBusService.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>

namespace {

const QString ManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString SessionPathPrefix = QStringLiteral("/org/freedesktop/login1/session/");

class LogindObject : public QDBusVirtualObject {
public:
    explicit LogindObject(FakeLogind::State& state) : m_state(state) {}

    QString introspect(const QString&) const override { return {}; }

    // Holds the state's mutex for the whole answer. When silent, the call is still claimed by
    // returning true, so neither a reply nor an error goes back and the caller waits until its own
    // timeout.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        QMutexLocker lock(&m_state.mutex);
        if (m_state.silent) return true;
        connection.send(Answer(message));
        return true;
    }

private:
    QDBusMessage Answer(const QDBusMessage& message) const {
        const QVariantList arguments = message.arguments();
        // GetSession takes one string, and the signature check ensures arguments[0] exists; a
        // known id such as "c2" is answered with /org/freedesktop/login1/session/c2.
        if (message.path() == ManagerPath) {
            if (message.interface() != QLatin1String("org.freedesktop.login1.Manager") ||
                message.member() != QLatin1String("GetSession") || message.signature() != "s")
                return message.createErrorReply(QDBusError::UnknownMethod, message.member());
            const QString id = arguments[0].toString();
            if (!m_state.lockedHints.contains(id)) return NoSuchSession(message, id);
            return message.createReply(
                QVariant::fromValue(QDBusObjectPath(SessionPathPrefix + id)));
        }
        // Any other path is treated as a session path. "auto" is mapped to callerSession before
        // the lookup, so the known-session check applies to the real id.
        QString id = message.path().mid(SessionPathPrefix.size());
        if (id == QLatin1String("auto")) id = m_state.callerSession;
        if (!message.path().startsWith(SessionPathPrefix) || !m_state.lockedHints.contains(id))
            return NoSuchSession(message, id);
        // Only Properties.Get of org.freedesktop.login1.Session LockedHint is answered, as a
        // variant holding the session's bool.
        if (message.interface() != QLatin1String("org.freedesktop.DBus.Properties") ||
            message.member() != QLatin1String("Get") || message.signature() != "ss")
            return message.createErrorReply(QDBusError::UnknownMethod, message.member());
        if (arguments[0].toString() != QLatin1String("org.freedesktop.login1.Session") ||
            arguments[1].toString() != QLatin1String("LockedHint"))
            return message.createErrorReply(QDBusError::UnknownProperty, arguments[1].toString());
        return message.createReply(
            QVariant::fromValue(QDBusVariant(m_state.lockedHints.value(id))));
    }

    static QDBusMessage NoSuchSession(const QDBusMessage& message, const QString& id) {
        return message.createErrorReply(QStringLiteral("org.freedesktop.login1.NoSuchSession"),
                                        QStringLiteral("No session '%1' known").arg(id));
    }

    FakeLogind::State& m_state;
};

}  // namespace

// Every named session starts unlocked, and the map is filled before the service that answers from
// it is created.
FakeLogind::FakeLogind(const QString& busAddress, const QStringList& sessions,
                       const QString& callerSession) {
    for (const QString& session : sessions) m_state.lockedHints.insert(session, false);
    m_state.callerSession = callerSession;
    m_service = std::make_unique<FakeBusService>(
        busAddress, QStringLiteral("org.freedesktop.login1"), ManagerPath, QDBusConnection::SubPath,
        new LogindObject(m_state));
}

FakeLogind::~FakeLogind() = default;

bool FakeLogind::Registered() const {
    return m_service->Registered();
}

// Can also add a session that was not named at construction; GetSession then finds it.
void FakeLogind::SetLockedHint(const QString& session, bool locked) {
    QMutexLocker lock(&m_state.mutex);
    m_state.lockedHints.insert(session, locked);
}

void FakeLogind::SetSilent(bool silent) {
    QMutexLocker lock(&m_state.mutex);
    m_state.silent = silent;
}

/*
 * Works out whether the user is away from two sources. The first is logind's LockedHint over the
 * system bus, read from the session object that SessionPath resolves. The second is the
 * screensaver's GetActive over the session bus, through CallScreenSaver. Each query opens its own
 * private connections and closes them before it returns. Every unknown falls back to false and is
 * logged at debug level, so Query always yields a value.
 */
#include "SessionLockState.h"
#include "BusConnection.h"
#include "ScreenSaverService.h"
#include "SessionLog.h"

#include <QDBusError>
#include <QDBusObjectPath>
#include <QDBusVariant>

#include <optional>

namespace platform {

namespace {

const QString LoginService = QStringLiteral("org.freedesktop.login1");

// NoReply is the error BusConnection::Call gives once its time-out passes; SessionPath uses it to
// avoid asking logind a second time.
bool TimedOut(const QDBusMessage& reply) {
    return QDBusError(reply).type() == QDBusError::NoReply;
}

void LogUnknown(const char* what, const QDBusMessage& reply) {
    qCDebug(SessionLog).noquote() << what << "unknown:" << reply.errorName()
                                  << reply.errorMessage();
}

// The session object of this process: the one XDG_SESSION_ID names, else the one logind
// takes for the caller ("auto"). Nothing when logind did not answer in time.
std::optional<QString> SessionPath(const BusConnection& bus) {
    const QString id = qEnvironmentVariable("XDG_SESSION_ID");
    if (!id.isEmpty()) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            LoginService, QStringLiteral("/org/freedesktop/login1"),
            QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("GetSession"));
        call << id;
        const QDBusMessage reply = bus.Call(call, SessionCallTimeoutMs);
        const QString path = reply.arguments().value(0).value<QDBusObjectPath>().path();
        // An error answer has no arguments, so path is empty then, and both the reply type and a
        // non-empty path are required.
        if (reply.type() == QDBusMessage::ReplyMessage && !path.isEmpty()) return path;
        LogUnknown("session of XDG_SESSION_ID", reply);
        // After a time-out, asking for "auto" would likely wait out another time-out on the same
        // silent service. So nothing is returned. Any other error, such as an unknown session id,
        // falls back to "auto".
        if (TimedOut(reply)) return std::nullopt;
    }
    return QStringLiteral("/org/freedesktop/login1/session/auto");
}

bool SessionLocked() {
    const BusConnection bus(BusKind::System);
    const std::optional<QString> path = SessionPath(bus);
    // No path means logind already let a call time out, so the session counts as unlocked without
    // a second call.
    if (!path) return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        LoginService, *path, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    call << QStringLiteral("org.freedesktop.login1.Session") << QStringLiteral("LockedHint");
    const QDBusMessage reply = bus.Call(call, SessionCallTimeoutMs);
    // Properties.Get wraps the value in a D-Bus variant, so it is unwrapped once. The Bool check
    // rejects error answers and values of any other type.
    const QVariant hint = reply.arguments().value(0).value<QDBusVariant>().variant();
    if (reply.type() == QDBusMessage::ReplyMessage && hint.typeId() == QMetaType::Bool)
        return hint.toBool();
    LogUnknown("LockedHint", reply);
    return false;
}

bool ScreenSaverRunning() {
    const BusConnection bus(BusKind::Session);
    // Only the reply matters here; the path that CallScreenSaver found is dropped.
    const QDBusMessage reply = CallScreenSaver(bus, QStringLiteral("GetActive"), {}).reply;
    const QVariant active = reply.arguments().value(0);
    if (reply.type() == QDBusMessage::ReplyMessage && active.typeId() == QMetaType::Bool)
        return active.toBool();
    LogUnknown("screensaver state", reply);
    return false;
}

}  // namespace

QString SessionLockState::Describe() const {
    if (locked && screenSaverRunning) return QStringLiteral("locked, screensaver running");
    if (locked) return QStringLiteral("locked");
    if (screenSaverRunning) return QStringLiteral("screensaver running");
    return QStringLiteral("unlocked");
}

SessionLockState SessionLockState::Query() {
    // The two questions run one after the other on the calling thread, logind first, so the
    // query's wait is the sum of both.
    return {SessionLocked(), ScreenSaverRunning()};
}

}  // namespace platform

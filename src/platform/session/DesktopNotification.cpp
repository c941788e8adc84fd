/*
 * Shows one desktop notification: builds a Notify call, sends it on a private session-bus
 * connection that exists only for this call, and turns the answer into true or false. On false it
 * logs the error name and text under the session category.
 */
#include "DesktopNotification.h"

#include "BusConnection.h"
#include "SessionLog.h"

#include <QStringList>
#include <QVariantMap>

namespace platform {

namespace {

// The service's own default: its display time.
constexpr int DefaultExpiryMs = -1;

}  // namespace

bool SendDesktopNotification(const QString& applicationName, const QString& iconName,
                             const QString& title, const QString& text) {
    // A replaces_id of 0 asks for a new notification, and the empty actions list and hints map add
    // no buttons and no extra hints.
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout
    call << applicationName << quint32(0) << iconName << title << text << QStringList()
         << QVariantMap() << qint32(DefaultExpiryMs);
    // The temporary BusConnection closes at the end of this statement, once the answer or the
    // time-out error is in.
    const QDBusMessage answer = BusConnection(BusKind::Session).Call(call, SessionCallTimeoutMs);
    if (answer.type() == QDBusMessage::ReplyMessage) return true;
    qCInfo(SessionLog).noquote() << "no notification was shown:" << answer.errorName()
                                 << answer.errorMessage();
    return false;
}

}  // namespace platform

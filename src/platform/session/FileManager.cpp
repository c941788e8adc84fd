/*
 * Asks the file manager to show one file with a single ShowItems call on a short-lived session-bus
 * connection. Any answer that is not a reply, including the time-out, is logged at debug level and
 * gives false.
 */
#include "FileManager.h"

#include "BusConnection.h"
#include "SessionLog.h"

#include <QUrl>

namespace platform {

bool ShowFileInFileManager(const QString& path) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // ShowItems takes a list of file URIs and a startup id; the one path goes in as a file URL,
    // and the startup id is left empty.
    call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    const QDBusMessage answer = BusConnection(BusKind::Session).Call(call, SessionCallTimeoutMs);
    if (answer.type() == QDBusMessage::ReplyMessage) return true;
    qCDebug(SessionLog) << "no file manager showed" << path << answer.errorName();
    return false;
}

}  // namespace platform

/*
 * Reaches org.freedesktop.ScreenSaver. CallScreenSaver tries the two object paths in turn and
 * reports which one answered. CallScreenSaverAt sends one call to a given path with the session
 * time-out. Callers keep the returned path to reach the same object again.
 */
#include "ScreenSaverService.h"

#include <QDBusError>

namespace platform {

ScreenSaverAnswer CallScreenSaver(const BusConnection& bus, const QString& method,
                                  const QVariantList& arguments) {
    ScreenSaverAnswer answer;
    for (const QString& path :
         {QStringLiteral("/org/freedesktop/ScreenSaver"), QStringLiteral("/ScreenSaver")}) {
        // Each try overwrites answer, so when both paths are unknown the error from /ScreenSaver
        // is what comes back.
        answer = {CallScreenSaverAt(bus, path, method, arguments), path};
        // A normal reply has type NoError and also ends the loop; only an unknown object, method
        // or interface moves on to the next path.
        const QDBusError::ErrorType error = QDBusError(answer.reply).type();
        if (error != QDBusError::UnknownObject && error != QDBusError::UnknownMethod &&
            error != QDBusError::UnknownInterface)
            break;
    }
    return answer;
}

QDBusMessage CallScreenSaverAt(const BusConnection& bus, const QString& path, const QString& method,
                               const QVariantList& arguments) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.ScreenSaver"), path,
                                       QStringLiteral("org.freedesktop.ScreenSaver"), method);
    call.setArguments(arguments);
    return bus.Call(call, SessionCallTimeoutMs);
}

}  // namespace platform

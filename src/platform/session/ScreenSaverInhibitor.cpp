/*
 * Holds one screensaver inhibition for the object's lifetime. The constructor calls Inhibit
 * through CallScreenSaver, which finds the object path, and keeps both the cookie and that path.
 * The destructor sends UnInhibit with that cookie to that path on the same connection. On failure
 * the connection is dropped at once and no cookie is kept, which is what Inhibiting() and the
 * destructor test.
 */
#include "ScreenSaverInhibitor.h"
#include "BusConnection.h"
#include "ScreenSaverService.h"
#include "SessionLog.h"

namespace platform {

ScreenSaverInhibitor::ScreenSaverInhibitor(const QString& applicationName, const QString& reason)
    : m_bus(std::make_unique<BusConnection>(BusKind::Session)) {
    const ScreenSaverAnswer answer =
        CallScreenSaver(*m_bus, QStringLiteral("Inhibit"), {applicationName, reason});
    const QVariant cookie = answer.reply.arguments().value(0);
    // An error answer carries no arguments, so value(0) is an invalid QVariant and fails the type
    // check too; a reply whose first argument is not a uint is treated like an error.
    if (answer.reply.type() != QDBusMessage::ReplyMessage || cookie.typeId() != QMetaType::UInt) {
        qCInfo(SessionLog).noquote()
            << "the desktop's screensaver is not inhibited:" << answer.reply.errorName()
            << answer.reply.errorMessage();
        // Without a cookie the destructor returns before using m_bus, so the emptied pointer is
        // never dereferenced.
        m_bus.reset();
        return;
    }
    m_cookie = cookie.toUInt();
    // UnInhibit later goes to the path that issued the cookie, with no second search.
    m_path = answer.path;
    qCInfo(SessionLog) << "the desktop's screensaver is inhibited, cookie" << *m_cookie;
}

ScreenSaverInhibitor::~ScreenSaverInhibitor() {
    if (!m_cookie) return;
    const QDBusMessage reply =
        CallScreenSaverAt(*m_bus, m_path, QStringLiteral("UnInhibit"), {*m_cookie});
    if (reply.type() == QDBusMessage::ErrorMessage)
        qCInfo(SessionLog).noquote()
            << "UnInhibit failed:" << reply.errorName() << reply.errorMessage();
}

}  // namespace platform

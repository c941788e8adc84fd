/*
 * Reads the display variables into a SessionEnvironment and maps that to a Qt platform string. The
 * session type can only overrule a Wayland display, never choose one.
 */
#include "SessionPlatform.h"

namespace platform {

SessionEnvironment CurrentSessionEnvironment() {
    return {qEnvironmentVariable("XDG_SESSION_TYPE"),
            !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"),
            !qEnvironmentVariableIsEmpty("DISPLAY")};
}

QByteArray QtPlatformFor(const SessionEnvironment& session) {
    const bool saysX11 =
        session.sessionType.compare(QLatin1String("x11"), Qt::CaseInsensitive) == 0;
    // Take XDG_SESSION_TYPE "wayland" with both displays set: the result is "wayland;xcb". With
    // type "X11" (compared in any case) and both displays set, the code falls through to "xcb".
    if (session.waylandDisplay && !saysX11)
        return session.x11Display ? QByteArrayLiteral("wayland;xcb") : QByteArrayLiteral("wayland");
    if (session.x11Display) return QByteArrayLiteral("xcb");
    if (session.waylandDisplay) return QByteArrayLiteral("wayland");
    return {};
}

}  // namespace platform

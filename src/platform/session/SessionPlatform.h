#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// What the environment says about the display session the program was started in.
struct SessionEnvironment {
    QString sessionType;          // XDG_SESSION_TYPE: "wayland", "x11", "tty"...
    bool waylandDisplay = false;  // WAYLAND_DISPLAY is set
    bool x11Display = false;      // DISPLAY is set
};

SessionEnvironment CurrentSessionEnvironment();

// The Qt platform for the session, for when the user named none (QT_QPA_PLATFORM unset): the
// session's own display server decides. A Wayland session gets Wayland's, with X through
// XWayland as the fallback where there is one; an X11 session X's; empty where neither display
// can be reached (Qt's own choice then). Qt would otherwise take XWayland on GNOME, where the
// desktop window could neither be hidden as Wayland hides it nor span the monitors.
QByteArray QtPlatformFor(const SessionEnvironment& session);

}  // namespace platform

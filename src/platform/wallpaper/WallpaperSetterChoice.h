#pragma once

#include "ProcessRunner.h"
#include "WallpaperSetter.h"

#include <QString>

#include <memory>

namespace platform {

enum class WallpaperDesktop { None, Gnome, Cinnamon, Mate, Kde, Xfce, Lxqt, Lxde, Sway, X11Root };

// What the environment says about the running session.
struct DesktopSession {
    QString currentDesktop;   // XDG_CURRENT_DESKTOP: names separated by ':'
    bool wayland = false;     // XDG_SESSION_TYPE is wayland, or WAYLAND_DISPLAY is set
    bool x11Display = false;  // DISPLAY is set
};

DesktopSession CurrentDesktopSession();

// The first name in currentDesktop that is a known desktop (compared without regard to case:
// GNOME, GNOME-Classic, GNOME-Flashback, Budgie, Unity; Cinnamon or X-Cinnamon; MATE; KDE or
// Plasma; XFCE; LXQt; LXDE; sway). Without one, the X11 root window on an X11 display that is
// not part of a Wayland session; else None.
WallpaperDesktop ChooseWallpaperDesktop(const DesktopSession& session);

// The setter for the desktop, running its tools through runner; for None one that says no
// setter applies.
std::unique_ptr<WallpaperSetter> CreateWallpaperSetter(WallpaperDesktop desktop,
                                                       std::shared_ptr<ProcessRunner> runner);
// The setter for the running session, with tools run through QProcess.
std::unique_ptr<WallpaperSetter> CreateWallpaperSetter();

}  // namespace platform

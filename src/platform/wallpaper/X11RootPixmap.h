#pragma once

#include <X11/Xlib.h>

namespace platform {

// The root window's background pixmap as root-setting programs announce it: _XROOTPMAP_ID
// names the background for programs that draw over it, ESETROOT_PMAP_ID the pixmap its setter
// kept alive after leaving (RetainPermanent).

// The pixmap a setter kept on the root when both names agree on it, so that XKillClient on it
// frees it together with everything else the setter's closed connection kept; 0 when none.
Pixmap RetainedRootPixmap(Display* display, Window root);
// Names pixmap in both.
void AnnounceRootPixmap(Display* display, Window root, Pixmap pixmap);
// Removes both names.
void WithdrawRootPixmap(Display* display, Window root);

}  // namespace platform

#pragma once

#include <QString>

namespace platform {

// Whether the user is away from the desktop: the session is locked (logind's LockedHint of
// this session on the system bus) or the desktop's screensaver runs (GetActive of
// org.freedesktop.ScreenSaver on the session bus).
struct SessionLockState {
    bool locked = false;
    bool screenSaverRunning = false;

    bool LockedOrSaving() const { return locked || screenSaverRunning; }
    // "unlocked", "locked", "screensaver running" or "locked, screensaver running", for logs.
    QString Describe() const;

    // Asks both services afresh. What cannot be known (no bus, no service, an error, no
    // answer in time) counts as unlocked and not running, and is logged under
    // tilevista.session. Each call waits at most SessionCallTimeoutMs (BusConnection.h), and
    // within one query a service that let a call time out is not asked again; still a query
    // can wait for three calls, and for the buses' own handshakes, so it blocks: the main thread
    // asks through SessionLockCheck.
    static SessionLockState Query();
};

}  // namespace platform

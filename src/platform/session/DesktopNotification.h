#pragma once

#include <QString>

namespace platform {

// Shows a notification through the desktop's notification service
// (org.freedesktop.Notifications.Notify on the session bus), for a session where the program has
// no tray icon to show balloons on. Waits at most the session call time-out for the answer, so
// it is for worker threads; false when no bus, no service or no answer in time.
bool SendDesktopNotification(const QString& applicationName, const QString& iconName,
                             const QString& title, const QString& text);

}  // namespace platform

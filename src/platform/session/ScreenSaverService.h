#pragma once

#include "BusConnection.h"

#include <QDBusMessage>
#include <QString>
#include <QVariantList>

namespace platform {

// An answer of the desktop's screensaver (org.freedesktop.ScreenSaver on the session bus) and
// the object path that gave it.
struct ScreenSaverAnswer {
    QDBusMessage reply;
    QString path;
};

// Calls the method of org.freedesktop.ScreenSaver at /org/freedesktop/ScreenSaver, and where no
// such object or method is there, at /ScreenSaver, where older desktops serve it. A service
// that does not answer in time is not asked at the second path.
ScreenSaverAnswer CallScreenSaver(const BusConnection& bus, const QString& method,
                                  const QVariantList& arguments);

// Calls the same method at the path an earlier answer came from.
QDBusMessage CallScreenSaverAt(const BusConnection& bus, const QString& path, const QString& method,
                               const QVariantList& arguments);

}  // namespace platform

#pragma once

#include "ProcessRunner.h"
#include "WallpaperResult.h"

#include <QList>
#include <QString>

namespace platform {

struct GsettingsValue {
    QString schema;
    QString key;
    QString value;  // a string (or the nick of an enumeration), as the key holds it
};

// Sets each value with `gsettings set`, then reads every one back with `gsettings get`:
// gsettings can lose a value without saying so (with no session bus, for one), so a value
// that reads back different is a failure. Stops at the first failure; true when all hold.
bool WriteGsettings(ProcessRunner& runner, const QList<GsettingsValue>& values,
                    WallpaperResult& result);

}  // namespace platform

#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// What a wallpaper setter did: each command run or value set, in order, as it was logged, and
// why it failed (empty when the wallpaper was set or cleared). Steps after a failure are not
// taken, so done ends with the step that failed.
struct WallpaperResult {
    QStringList done;
    QString error;

    bool Succeeded() const { return error.isEmpty(); }
};

}  // namespace platform

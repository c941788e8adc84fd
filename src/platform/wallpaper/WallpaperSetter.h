#pragma once

#include "WallpaperPicture.h"
#include "WallpaperResult.h"

#include <QString>

namespace platform {

// Makes a picture the wallpaper of the running desktop, one implementation per desktop. Apply
// and Clear block until the desktop's tools answer, each bounded by a time-out, so they belong
// on a worker thread; they never throw.
class WallpaperSetter {
public:
    virtual ~WallpaperSetter() = default;

    // The desktop it serves, for logs and messages ("GNOME", "X11 root window").
    virtual QString Name() const = 0;
    // True when the desktop gets one picture per monitor, cropped from the composed picture,
    // rather than one picture across all monitors.
    virtual bool WantsPerMonitorPictures() const = 0;
    // Shows the picture on every monitor, each monitor its own part of it.
    virtual WallpaperResult Apply(const WallpaperPicture& picture) = 0;
    // Leaves the desktop without a wallpaper picture, a plain background, until the next Apply.
    virtual WallpaperResult Clear() = 0;
};

}  // namespace platform

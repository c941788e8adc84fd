#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

namespace platform {

// One monitor where the desktop places it, in virtual-screen coordinates as Qt reports them
// (QScreen::geometry; on X11 the root window's coordinates).
struct WallpaperMonitor {
    QString name;  // the desktop's name for it, the output name ("HDMI-1")
    QRect rect;
    bool primary = false;
};

// The composed wallpaper handed to a setter. The picture at path is the virtual screen's size
// and laid out for a desktop that tiles it from the primary monitor's origin: the primary's
// top-left corner at the picture's (0,0), the blocks left of and above it wrapped around to the
// right and bottom edges.
struct WallpaperPicture {
    QString path;
    QList<WallpaperMonitor> monitors;
    QPoint virtualTopLeft;  // the virtual screen's top-left corner (QScreen::virtualGeometry)
};

}  // namespace platform

#pragma once

#include "wallpaper/WallpaperPicture.h"

#include <QList>
#include <QRect>

// The monitors as Qt sees them now, named and placed for the wallpaper setters, in device pixels:
// the rectangles the monitors really have, whatever scale factor the program runs with. Frames
// are stored, the scene is composed and the wallpaper is written in these.
QList<platform::WallpaperMonitor> ScreenMonitors();

// The rectangle that holds all the monitors: the scene and the wallpaper cover it.
QRect VirtualScreenOf(const QList<platform::WallpaperMonitor>& monitors);

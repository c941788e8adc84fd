#pragma once

#include "wallpaper/WallpaperPicture.h"

#include <QList>

// The monitors as Qt sees them now, in device pixels: the rectangles the monitors really have,
// whatever scale factor the program runs with. Frames are stored in these.
QList<platform::WallpaperMonitor> DeviceMonitors();

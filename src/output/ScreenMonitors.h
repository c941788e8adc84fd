#pragma once

#include "wallpaper/WallpaperPicture.h"

#include <QList>

// The monitors as Qt sees them now, named and placed for the wallpaper setters.
QList<platform::WallpaperMonitor> ScreenMonitors();

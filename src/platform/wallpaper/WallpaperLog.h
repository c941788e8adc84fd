#pragma once

#include <QLoggingCategory>

namespace platform {

// "tilevista.wallpaper": what the wallpaper setters run and set.
Q_DECLARE_LOGGING_CATEGORY(WallpaperLog)

}  // namespace platform

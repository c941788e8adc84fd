/*
 * Defines the "tilevista.wallpaper" logging category the setters write to.
 */
#include "WallpaperLog.h"

namespace platform {

Q_LOGGING_CATEGORY(WallpaperLog, "tilevista.wallpaper")

}  // namespace platform

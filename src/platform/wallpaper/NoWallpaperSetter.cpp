/*
 * Both calls log the reason given at construction as a warning and return it as the error, with no
 * steps done.
 */
#include "NoWallpaperSetter.h"

#include "WallpaperLog.h"

namespace platform {

NoWallpaperSetter::NoWallpaperSetter(QString reason) : m_reason(std::move(reason)) {}

WallpaperResult NoWallpaperSetter::Apply(const WallpaperPicture&) {
    qCWarning(WallpaperLog).noquote() << m_reason;
    return {{}, m_reason};
}

WallpaperResult NoWallpaperSetter::Clear() {
    qCWarning(WallpaperLog).noquote() << m_reason;
    return {{}, m_reason};
}

}  // namespace platform

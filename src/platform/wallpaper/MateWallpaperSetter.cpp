/*
 * Sets the MATE wallpaper through gsettings: Apply asks WallpaperPictureFiles for the spanned
 * picture, then writes its path and the "spanned" option to org.mate.background, while Clear
 * writes an empty picture-filename.
 */
#include "MateWallpaperSetter.h"

#include "GsettingsWriter.h"
#include "WallpaperPictureFiles.h"

namespace platform {

namespace {
const QString Schema = QStringLiteral("org.mate.background");
}

MateWallpaperSetter::MateWallpaperSetter(std::shared_ptr<ProcessRunner> runner)
    : m_runner(std::move(runner)) {}

WallpaperResult MateWallpaperSetter::Apply(const WallpaperPicture& picture) {
    WallpaperResult result;
    const WallpaperFile file = WallpaperPictureFiles(picture).SpannedPicture();
    // A picture that could not be made stops Apply before any gsettings key is touched, so
    // result.done stays empty.
    if (!file.error.isEmpty()) {
        result.error = file.error;
        return result;
    }
    WriteGsettings(*m_runner,
                   {{Schema, QStringLiteral("picture-filename"), file.path},
                    {Schema, QStringLiteral("picture-options"), QStringLiteral("spanned")}},
                   result);
    return result;
}

WallpaperResult MateWallpaperSetter::Clear() {
    WallpaperResult result;
    WriteGsettings(*m_runner, {{Schema, QStringLiteral("picture-filename"), QString()}}, result);
    return result;
}

}  // namespace platform

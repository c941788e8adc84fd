/*
 * Drives pcmanfm-qt or pcmanfm, picked by the Desktop given at construction: Apply writes the
 * spanned picture and passes it in stretch mode, while Clear only switches the wallpaper mode to a
 * plain colour.
 */
#include "PcmanfmWallpaperSetter.h"

#include "WallpaperPictureFiles.h"
#include "WallpaperTool.h"

namespace platform {

PcmanfmWallpaperSetter::PcmanfmWallpaperSetter(Desktop desktop,
                                               std::shared_ptr<ProcessRunner> runner)
    : m_desktop(desktop), m_runner(std::move(runner)) {}

QString PcmanfmWallpaperSetter::Name() const {
    return m_desktop == Desktop::Lxqt ? QStringLiteral("LXQt") : QStringLiteral("LXDE");
}

QString PcmanfmWallpaperSetter::Program() const {
    return m_desktop == Desktop::Lxqt ? QStringLiteral("pcmanfm-qt") : QStringLiteral("pcmanfm");
}

WallpaperResult PcmanfmWallpaperSetter::Apply(const WallpaperPicture& picture) {
    WallpaperResult result;
    WallpaperPictureFiles files(picture);
    const WallpaperFile file = files.SpannedPicture();
    // A picture that cannot be made ends Apply with result.done empty, since no tool has been run.
    if (!file.error.isEmpty()) {
        result.error = file.error;
        return result;
    }
    RunWallpaperTool(*m_runner, Program(),
                     {QStringLiteral("--set-wallpaper"), file.path,
                      QStringLiteral("--wallpaper-mode"), QStringLiteral("stretch")},
                     result);
    // The files replaced are removed only when the tool reported success, so a refused picture
    // leaves the earlier file on disk.
    if (result.Succeeded()) files.RemoveReplaced();
    return result;
}

WallpaperResult PcmanfmWallpaperSetter::Clear() {
    WallpaperResult result;
    RunWallpaperTool(*m_runner, Program(),
                     {QStringLiteral("--wallpaper-mode"), QStringLiteral("color")}, result);
    return result;
}

}  // namespace platform

#pragma once

#include "ProcessRunner.h"
#include "WallpaperSetter.h"

#include <memory>

namespace platform {

// LXQt and LXDE, whose desktops are drawn by their file managers: the picture, stretched, set
// with `pcmanfm-qt --set-wallpaper` (LXQt) or `pcmanfm --set-wallpaper` (LXDE).
class PcmanfmWallpaperSetter : public WallpaperSetter {
public:
    enum class Desktop { Lxqt, Lxde };

    PcmanfmWallpaperSetter(Desktop desktop, std::shared_ptr<ProcessRunner> runner);

    QString Name() const override;
    bool WantsPerMonitorPictures() const override { return false; }
    WallpaperResult Apply(const WallpaperPicture& picture) override;
    // Switches the desktop to a plain colour.
    WallpaperResult Clear() override;

private:
    QString Program() const;

    Desktop m_desktop;
    std::shared_ptr<ProcessRunner> m_runner;
};

}  // namespace platform

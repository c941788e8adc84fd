#pragma once

#include "ProcessRunner.h"
#include "WallpaperSetter.h"

#include <memory>

namespace platform {

// sway: each output's own picture, set with `swaymsg output <name> bg <file> fill`.
class SwayWallpaperSetter : public WallpaperSetter {
public:
    explicit SwayWallpaperSetter(std::shared_ptr<ProcessRunner> runner);

    QString Name() const override { return QStringLiteral("sway"); }
    bool WantsPerMonitorPictures() const override { return true; }
    WallpaperResult Apply(const WallpaperPicture& picture) override;
    // Gives every output a black background.
    WallpaperResult Clear() override;

private:
    std::shared_ptr<ProcessRunner> m_runner;
};

}  // namespace platform

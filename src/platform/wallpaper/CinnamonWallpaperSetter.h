#pragma once

#include "ProcessRunner.h"
#include "WallpaperSetter.h"

#include <memory>

namespace platform {

// Cinnamon: the picture's file URI in org.cinnamon.desktop.background picture-uri, spanned
// across the monitors.
class CinnamonWallpaperSetter : public WallpaperSetter {
public:
    explicit CinnamonWallpaperSetter(std::shared_ptr<ProcessRunner> runner);

    QString Name() const override { return QStringLiteral("Cinnamon"); }
    bool WantsPerMonitorPictures() const override { return false; }
    WallpaperResult Apply(const WallpaperPicture& picture) override;
    WallpaperResult Clear() override;

private:
    std::shared_ptr<ProcessRunner> m_runner;
};

}  // namespace platform

#pragma once

#include "ProcessRunner.h"
#include "WallpaperSetter.h"

#include <memory>

namespace platform {

// MATE: the picture's path in org.mate.background picture-filename, spanned across the
// monitors.
class MateWallpaperSetter : public WallpaperSetter {
public:
    explicit MateWallpaperSetter(std::shared_ptr<ProcessRunner> runner);

    QString Name() const override { return QStringLiteral("MATE"); }
    bool WantsPerMonitorPictures() const override { return false; }
    WallpaperResult Apply(const WallpaperPicture& picture) override;
    WallpaperResult Clear() override;

private:
    std::shared_ptr<ProcessRunner> m_runner;
};

}  // namespace platform

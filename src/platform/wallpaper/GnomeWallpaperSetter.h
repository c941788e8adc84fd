#pragma once

#include "ProcessRunner.h"
#include "WallpaperSetter.h"

#include <memory>

namespace platform {

// GNOME and the desktops built on its settings (Budgie, Unity): the picture's file URI in
// org.gnome.desktop.background picture-uri and picture-uri-dark, spanned across the monitors.
class GnomeWallpaperSetter : public WallpaperSetter {
public:
    explicit GnomeWallpaperSetter(std::shared_ptr<ProcessRunner> runner);

    QString Name() const override { return QStringLiteral("GNOME"); }
    bool WantsPerMonitorPictures() const override { return false; }
    WallpaperResult Apply(const WallpaperPicture& picture) override;
    WallpaperResult Clear() override;

private:
    std::shared_ptr<ProcessRunner> m_runner;
};

}  // namespace platform

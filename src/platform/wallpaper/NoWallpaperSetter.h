#pragma once

#include "WallpaperSetter.h"

namespace platform {

// Stands in where no setter applies (a Wayland desktop of no known kind, no display at all):
// Apply and Clear change nothing and say why.
class NoWallpaperSetter : public WallpaperSetter {
public:
    explicit NoWallpaperSetter(QString reason);

    QString Name() const override { return QStringLiteral("none"); }
    bool WantsPerMonitorPictures() const override { return false; }
    WallpaperResult Apply(const WallpaperPicture& picture) override;
    WallpaperResult Clear() override;

private:
    QString m_reason;
};

}  // namespace platform

#pragma once

#include "ProcessRunner.h"
#include "WallpaperSetter.h"

#include <memory>

namespace platform {

// XFCE: each monitor's own picture, stretched, in the xfce4-desktop channel's backdrop of the
// monitor's first workspace, set with xfconf-query.
class XfceWallpaperSetter : public WallpaperSetter {
public:
    explicit XfceWallpaperSetter(std::shared_ptr<ProcessRunner> runner);

    QString Name() const override { return QStringLiteral("XFCE"); }
    bool WantsPerMonitorPictures() const override { return true; }
    WallpaperResult Apply(const WallpaperPicture& picture) override;
    // Sets every backdrop's image style the channel lists to none.
    WallpaperResult Clear() override;

private:
    bool SetProperty(const QString& property, const QString& type, const QString& value,
                     WallpaperResult& result);

    std::shared_ptr<ProcessRunner> m_runner;
};

}  // namespace platform

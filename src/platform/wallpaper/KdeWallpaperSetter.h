#pragma once

#include "ProcessRunner.h"
#include "WallpaperSetter.h"

#include <memory>

namespace platform {

// KDE Plasma: one script for the shell (org.kde.plasmashell /PlasmaShell evaluateScript, sent
// with dbus-send) that gives each desktop the picture of its own screen. A desktop finds its
// monitor by the screen's top-left corner, else by the screen's index.
class KdeWallpaperSetter : public WallpaperSetter {
public:
    explicit KdeWallpaperSetter(std::shared_ptr<ProcessRunner> runner);

    QString Name() const override { return QStringLiteral("KDE Plasma"); }
    bool WantsPerMonitorPictures() const override { return true; }
    WallpaperResult Apply(const WallpaperPicture& picture) override;
    WallpaperResult Clear() override;

private:
    void Evaluate(const QString& script, WallpaperResult& result);

    std::shared_ptr<ProcessRunner> m_runner;
};

}  // namespace platform

#pragma once

#include "ProcessRunner.h"
#include "WallpaperSetter.h"

#include <QStringList>

#include <memory>

namespace platform {

// Where a desktop built on gsettings keeps its wallpaper.
struct GsettingsBackground {
    QString name;             // for logs and messages
    QString schema;           // "org.gnome.desktop.background"
    QStringList pictureKeys;  // each set to the picture
    bool fileUri = true;      // the picture as a file URI, else as a plain path
};

// GNOME and the desktops built on its settings (Budgie, Unity): picture-uri and
// picture-uri-dark.
extern const GsettingsBackground GnomeBackground;
// Cinnamon: org.cinnamon.desktop.background picture-uri.
extern const GsettingsBackground CinnamonBackground;
// MATE: org.mate.background picture-filename, a path.
extern const GsettingsBackground MateBackground;

// The picture named in the desktop's picture keys, spanned across the monitors; every value is
// read back, since a gsettings without its session bus loses what it was given without a word.
class GsettingsWallpaperSetter : public WallpaperSetter {
public:
    GsettingsWallpaperSetter(std::shared_ptr<ProcessRunner> runner,
                             const GsettingsBackground& background);

    QString Name() const override { return m_background.name; }
    bool WantsPerMonitorPictures() const override { return false; }
    WallpaperResult Apply(const WallpaperPicture& picture) override;
    WallpaperResult Clear() override;

private:
    std::shared_ptr<ProcessRunner> m_runner;
    const GsettingsBackground m_background;
};

}  // namespace platform

#pragma once

#include "LogonBackground.h"
#include "wallpaper/WallpaperSetter.h"

#include <QImage>
#include <QString>

// What one wallpaper takes: the composed picture of the virtual screen (its top-left corner at
// (0,0)), where to write it, the monitors, how bright, and whether to write the logon background.
struct WallpaperJob {
    QImage picture;
    QString path;  // the data folder's background.bmp
    QList<platform::WallpaperMonitor> monitors;
    QPoint virtualTopLeft;  // may be negative
    int brightness = 0;     // 0 to 255
    QString logonFolder;    // empty: no logon background
};

class SettingsFacade;

// The job for a picture of the virtual screen as it is now: the monitors as Qt sees them, the
// brightness from the settings; no logon background (no Linux desktop takes one).
WallpaperJob MakeWallpaperJob(QImage picture, QString path, QPoint virtualTopLeft,
                              SettingsFacade& settings);

struct WallpaperOutcome {
    bool written = false;  // background.bmp holds the new picture
    platform::WallpaperResult applied;
    LogonBackgroundResult logon;
};

// The file half of the wallpaper routine: rearranges, writes the logon background when asked,
// brightens and replaces the file in one step. Fills written and logon. The composed picture is
// let go once rearranged, so the two never stay in memory together.
WallpaperOutcome WriteWallpaperPicture(WallpaperJob job);

// The wallpaper routine, on a worker thread: rearranges the picture so the primary monitor's
// origin (wherever it lies in the virtual screen) comes first, writes the logon background from the
// picture as it was (a logon picture that cannot be written does not stop the wallpaper),
// brightens, replaces the file in one step and hands it to the setter. When the file cannot be
// written the wallpaper stays as it was.
WallpaperOutcome ProduceWallpaper(WallpaperJob job, platform::WallpaperSetter& setter);

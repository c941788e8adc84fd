#include "WallpaperRoutine.h"

#include "BmpWriter.h"
#include "Brighten.h"
#include "ScreenMonitors.h"
#include "SettingsFacade.h"
#include "TileRearrangement.h"
#include "wallpaper/TiledPicture.h"

WallpaperJob MakeWallpaperJob(QImage picture, QString path, QPoint virtualTopLeft,
                              SettingsFacade& settings) {
    WallpaperJob job;
    job.picture = std::move(picture);
    job.path = std::move(path);
    job.monitors = ScreenMonitors();
    job.virtualTopLeft = virtualTopLeft;
    job.brightness = std::clamp(
        settings.ReadInteger(QStringLiteral("DesktopBackground"), QStringLiteral("brightness"), 0),
        0, 255);
    return job;
}

WallpaperOutcome WriteWallpaperPicture(WallpaperJob job) {
    WallpaperOutcome outcome;
    // The desktop tiles from the primary monitor's top-left corner, wherever that lies.
    const QPoint origin =
        platform::TilingOrigin({job.path, job.monitors, job.virtualTopLeft}) - job.virtualTopLeft;
    // With the primary's origin at the top-left and nothing to brighten, the composed picture is
    // written as it is, without a second whole-screen copy.
    const bool asComposed = origin.isNull() && job.brightness <= 0;
    QImage tiled = asComposed ? job.picture : RearrangeForTiling(job.picture, origin);
    if (tiled.isNull()) return outcome;
    if (!job.logonFolder.isEmpty()) {
        // The monitor's rectangle is in virtual-screen coordinates, which the composed picture
        // holds shifted by the virtual screen's distance from the origin, as the frames are (the
        // tiling origin would add the primary's own place a second time).
        const QPoint virtualOrigin(std::abs(job.virtualTopLeft.x()),
                                   std::abs(job.virtualTopLeft.y()));
        for (const platform::WallpaperMonitor& monitor : job.monitors)
            if (monitor.primary) {
                outcome.logon = WriteLogonBackground(
                    job.picture, {job.logonFolder, monitor.rect, virtualOrigin});
                break;
            }
    }
    job.picture = QImage();
    Brighten(tiled, job.brightness);
    outcome.written = WriteBmp24(tiled, job.path);
    return outcome;
}

WallpaperOutcome ProduceWallpaper(WallpaperJob job, platform::WallpaperSetter& setter) {
    const platform::WallpaperPicture written{job.path, job.monitors, job.virtualTopLeft};
    WallpaperOutcome outcome = WriteWallpaperPicture(std::move(job));
    // The setter reads the file.
    if (outcome.written) outcome.applied = setter.Apply(written);
    return outcome;
}

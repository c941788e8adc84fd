#include "WallpaperRoutine.h"

#include "BmpWriter.h"
#include "Brighten.h"
#include "TileRearrangement.h"
#include "wallpaper/TiledPicture.h"

WallpaperOutcome ProduceWallpaper(const WallpaperJob& job, platform::WallpaperSetter& setter) {
    WallpaperOutcome outcome;
    // The desktop tiles from the primary monitor's top-left corner, wherever that lies.
    const QPoint origin =
        platform::TilingOrigin({job.path, job.monitors, job.virtualTopLeft}) - job.virtualTopLeft;
    QImage tiled = RearrangeForTiling(job.picture, origin);
    if (tiled.isNull()) return outcome;
    if (!job.logonFolder.isEmpty()) {
        for (const platform::WallpaperMonitor& monitor : job.monitors)
            if (monitor.primary) {
                outcome.logon =
                    WriteLogonBackground(job.picture, {job.logonFolder, monitor.rect, origin});
                break;
            }
    }
    Brighten(tiled, job.brightness);
    outcome.written = WriteBmp24(tiled, job.path);
    if (!outcome.written) return outcome;
    tiled = QImage();  // the setter reads the file; the picture need not stay in memory
    outcome.applied = setter.Apply({job.path, job.monitors, job.virtualTopLeft});
    return outcome;
}

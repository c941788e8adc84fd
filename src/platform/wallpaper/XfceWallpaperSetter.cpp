/*
 * Sets and clears XFCE desktop backdrops by running xfconf-query on the xfce4-desktop channel
 * through the shared ProcessRunner. Apply takes one cropped file per monitor from
 * WallpaperPictureFiles and writes each monitor's last-image and a stretched image-style. Replaced
 * files are removed only after every property was set. Clear lists the channel and sets every
 * backdrop image-style it finds to none. Every command runs through RunWallpaperTool, so the first
 * failing one stops the call with its reason already in result.
 */
#include "XfceWallpaperSetter.h"

#include "WallpaperPictureFiles.h"
#include "WallpaperTool.h"

#include <optional>

namespace platform {

namespace {

const QString Xfconf = QStringLiteral("xfconf-query");
const QString Channel = QStringLiteral("xfce4-desktop");
// xfdesktop's image styles.
const QString StyleNone = QStringLiteral("0");
const QString StyleStretched = QStringLiteral("3");

// BackdropProperty("HDMI-1", "last-image") gives
// "/backdrop/screen0/monitorHDMI-1/workspace0/last-image". Only screen0 and workspace0 are ever
// written.
QString BackdropProperty(const QString& monitor, const QString& name) {
    return QStringLiteral("/backdrop/screen0/monitor%1/workspace0/%2").arg(monitor, name);
}

}  // namespace

XfceWallpaperSetter::XfceWallpaperSetter(std::shared_ptr<ProcessRunner> runner)
    : m_runner(std::move(runner)) {}

WallpaperResult XfceWallpaperSetter::Apply(const WallpaperPicture& picture) {
    WallpaperResult result;
    WallpaperPictureFiles files(picture);
    // The crops are read by the same index as picture.monitors. When MonitorCrops fails, it has
    // already put the reason in result.
    const std::optional<QStringList> crops = files.MonitorCrops(result);
    if (!crops) return result;
    for (int i = 0; i < picture.monitors.size(); ++i) {
        const QString& name = picture.monitors[i].name;
        // The property path is built from the monitor's name, so an unnamed monitor cannot be
        // addressed. Monitors before it keep the settings already written.
        if (name.isEmpty()) {
            result.error = QStringLiteral("monitor %1 has no name to find its backdrop by").arg(i);
            return result;
        }
        if (!SetProperty(BackdropProperty(name, QStringLiteral("last-image")),
                         QStringLiteral("string"), crops->at(i), result) ||
            !SetProperty(BackdropProperty(name, QStringLiteral("image-style")),
                         QStringLiteral("int"), StyleStretched, result))
            return result;
    }
    // Reached only when every monitor was set; every early return skips it.
    files.RemoveReplaced();
    return result;
}

WallpaperResult XfceWallpaperSetter::Clear() {
    WallpaperResult result;
    const std::optional<QByteArray> listed = RunWallpaperTool(
        *m_runner, Xfconf, {QStringLiteral("-c"), Channel, QStringLiteral("-l")}, result);
    if (!listed) return result;
    // Each output line holds one property path, and trimming removes spaces and carriage returns.
    // The prefix and suffix test matches every backdrop's image-style, whatever its monitor or
    // workspace.
    for (const QByteArray& line : listed->split('\n')) {
        const QString property = QString::fromUtf8(line).trimmed();
        if (property.startsWith(QLatin1String("/backdrop/")) &&
            property.endsWith(QLatin1String("/image-style")) &&
            !SetProperty(property, QStringLiteral("int"), StyleNone, result))
            return result;
    }
    return result;
}

bool XfceWallpaperSetter::SetProperty(const QString& property, const QString& type,
                                      const QString& value, WallpaperResult& result) {
    // -n creates the property where the monitor has none yet; -t is its type then.
    return RunWallpaperTool(
               *m_runner, Xfconf,
               {QStringLiteral("-c"), Channel, QStringLiteral("-p"), property, QStringLiteral("-n"),
                QStringLiteral("-t"), type, QStringLiteral("-s"), value},
               result)
        .has_value();
}

}  // namespace platform

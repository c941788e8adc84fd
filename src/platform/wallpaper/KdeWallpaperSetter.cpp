/*
 * Sets the Plasma wallpaper with a script that dbus-send passes to the Plasma shell's
 * evaluateScript on the session bus. Apply gets one cropped picture per monitor from
 * WallpaperPictureFiles. It hands their positions and file URIs to ImageScript as a JSON array
 * named pictures. It removes replaced files only once the call succeeded. Clear switches every
 * desktop to a black plain colour.
 */
#include "KdeWallpaperSetter.h"

#include "WallpaperPictureFiles.h"
#include "WallpaperTool.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace platform {

namespace {

// `pictures` is set before it: one {x, y, screen, image} per monitor.
const char* const ImageScript = R"(
var all = desktops();
for (var i = 0; i < all.length; i++) {
    var d = all[i];
    if (d.screen < 0) continue;
    var g = screenGeometry(d.screen);
    var picture = null;
    var j;
    for (j = 0; j < pictures.length && !picture; j++)
        if (pictures[j].x == g.x && pictures[j].y == g.y) picture = pictures[j];
    for (j = 0; j < pictures.length && !picture; j++)
        if (pictures[j].screen == d.screen) picture = pictures[j];
    if (!picture) continue;
    d.wallpaperPlugin = "org.kde.image";
    d.currentConfigGroup = ["Wallpaper", "org.kde.image", "General"];
    d.writeConfig("Image", picture.image);
    d.writeConfig("FillMode", 0);
})";

// Unlike ImageScript, this script skips no desktop: each one, with or without a screen, gets the
// colour plugin set to "0,0,0".
const char* const ColourScript = R"(
var all = desktops();
for (var i = 0; i < all.length; i++) {
    var d = all[i];
    d.wallpaperPlugin = "org.kde.color";
    d.currentConfigGroup = ["Wallpaper", "org.kde.color", "General"];
    d.writeConfig("Color", "0,0,0");
})";

}  // namespace

KdeWallpaperSetter::KdeWallpaperSetter(std::shared_ptr<ProcessRunner> runner)
    : m_runner(std::move(runner)) {}

WallpaperResult KdeWallpaperSetter::Apply(const WallpaperPicture& picture) {
    WallpaperResult result;
    WallpaperPictureFiles files(picture);
    // When MonitorCrops fails it has already filled result, so Apply returns without contacting
    // the shell.
    const std::optional<QStringList> crops = files.MonitorCrops(result);
    if (!crops) return result;
    QJsonArray pictures;
    // Entry i takes monitor i's rectangle and crops->at(i); i also goes in as screen, the fallback
    // for matching.
    for (int i = 0; i < picture.monitors.size(); ++i) {
        const QRect& rect = picture.monitors[i].rect;
        pictures.append(QJsonObject{
            {QStringLiteral("x"), rect.x()},
            {QStringLiteral("y"), rect.y()},
            {QStringLiteral("screen"), i},
            {QStringLiteral("image"),
             QString::fromUtf8(QUrl::fromLocalFile(crops->at(i)).toEncoded())},
        });
    }
    // ImageScript matches each desktop by its screen's top-left corner first, then by screen
    // index, and skips desktops with no screen or no match. So a monitor at (1920, 0) gets the
    // entry with x 1920 and y 0 whatever index Plasma gives it. The compact JSON keeps the whole
    // script in one argument.
    const QString script =
        QStringLiteral("var pictures = ") +
        QString::fromUtf8(QJsonDocument(pictures).toJson(QJsonDocument::Compact)) +
        QLatin1Char(';') + QLatin1String(ImageScript);
    Evaluate(script, result);
    if (result.Succeeded()) files.RemoveReplaced();
    return result;
}

WallpaperResult KdeWallpaperSetter::Clear() {
    WallpaperResult result;
    // trimmed drops the newlines the raw string literal starts with.
    Evaluate(QLatin1String(ColourScript).trimmed(), result);
    return result;
}

// The script travels as dbus-send's string: argument. With --print-reply, dbus-send waits for the
// shell's answer, and any failure is recorded in result by RunWallpaperTool.
void KdeWallpaperSetter::Evaluate(const QString& script, WallpaperResult& result) {
    RunWallpaperTool(
        *m_runner, QStringLiteral("dbus-send"),
        {QStringLiteral("--session"), QStringLiteral("--print-reply"),
         QStringLiteral("--dest=org.kde.plasmashell"), QStringLiteral("/PlasmaShell"),
         QStringLiteral("org.kde.PlasmaShell.evaluateScript"), QStringLiteral("string:") + script},
        result);
}

}  // namespace platform

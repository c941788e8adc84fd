#include "SwayWallpaperSetter.h"

#include "WallpaperPictureFiles.h"
#include "WallpaperTool.h"

namespace platform {

namespace {

const QString Swaymsg = QStringLiteral("swaymsg");

// swaymsg joins the words into one command, which sway splits again at blanks, ';' and ','
// and whose file name it passes through a shell-like expansion (rejoining its words with one
// blank). A word with any of these characters, or a blank that is not a single one between two
// other characters, would not arrive as it was sent.
bool ArrivesIntact(const QString& word) {
    static const QString Special = QStringLiteral("\"'\\$`;,|&<>(){}[]*?!#~");
    for (const QChar c : word) {
        if (Special.contains(c) || c.category() == QChar::Other_Control) return false;
        if (c.isSpace() && c != QLatin1Char(' ')) return false;
    }
    return !word.isEmpty() && word.trimmed() == word && !word.contains(QLatin1String("  "));
}

}  // namespace

SwayWallpaperSetter::SwayWallpaperSetter(std::shared_ptr<ProcessRunner> runner)
    : m_runner(std::move(runner)) {}

WallpaperResult SwayWallpaperSetter::Apply(const WallpaperPicture& picture) {
    WallpaperResult result;
    WallpaperPictureFiles files(picture);
    const std::optional<QStringList> crops = files.MonitorCrops(result);
    if (!crops) return result;
    for (int i = 0; i < picture.monitors.size(); ++i) {
        const QString& output = picture.monitors[i].name;
        const QString& crop = crops->at(i);
        if (!ArrivesIntact(output) || output.contains(QLatin1Char(' '))) {
            result.error =
                QStringLiteral("sway cannot be given the output name \"%1\"").arg(output);
            return result;
        }
        if (!ArrivesIntact(crop)) {
            result.error = QStringLiteral("sway cannot be given the file name %1").arg(crop);
            return result;
        }
        if (!RunWallpaperTool(*m_runner, Swaymsg,
                              {QStringLiteral("output"), output, QStringLiteral("bg"), crop,
                               QStringLiteral("fill")},
                              result))
            return result;
    }
    files.RemoveReplaced();
    return result;
}

WallpaperResult SwayWallpaperSetter::Clear() {
    WallpaperResult result;
    RunWallpaperTool(*m_runner, Swaymsg,
                     {QStringLiteral("output"), QStringLiteral("*"), QStringLiteral("bg"),
                      QStringLiteral("#000000"), QStringLiteral("solid_color")},
                     result);
    return result;
}

}  // namespace platform

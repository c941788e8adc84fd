/*
 * Parses the render tool's arguments in one left-to-right pass into RenderOptions. It stops at the
 * first problem and returns that message instead. RenderUsage is the text shown with such a
 * problem or for --help. An option given twice keeps its last value. --help does not stop parsing,
 * so a bad argument after it still returns a problem.
 */
#include "RenderOptions.h"

std::variant<RenderOptions, QString> ParseRenderOptions(const QStringList& arguments) {
    RenderOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Consumes the next argument by advancing i, so the loop's own ++i then lands after the
        // value; yields nullopt when the option is the last argument.
        const auto value = [&]() -> std::optional<QString> {
            if (i + 1 >= arguments.size()) return std::nullopt;
            // Any next argument is taken as the value, even one starting with "--"; "--output
            // --set" names a file "--set".
            return arguments[++i];
        };
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            options.help = true;
        } else if (argument == QLatin1String("--set")) {
            options.set = true;
        } else if (argument == QLatin1String("--demo")) {
            options.demo = true;
        } else if (argument == QLatin1String("--mode")) {
            const auto mode = value();
            // A missing value fails here too, since an empty optional compares unequal to both
            // strings.
            if (mode != QLatin1String("0") && mode != QLatin1String("1"))
                return QStringLiteral("--mode takes 0 (desktop background) or 1 (screensaver)");
            options.mode = *mode == QLatin1String("1") ? OutputMode::ScreenSaver
                                                       : OutputMode::DesktopBackground;
        } else if (argument == QLatin1String("--output")) {
            const auto file = value();
            // An empty file name is refused, because an empty output means the default path.
            if (!file || file->isEmpty()) return QStringLiteral("--output takes a file name");
            options.output = *file;
        } else if (argument == QLatin1String("--cycles")) {
            bool ok = false;
            const auto count = value();
            // A missing count leaves ok false; "0", "1001" and "abc" all fail the check below.
            options.cycles = count ? count->toInt(&ok) : 0;
            if (!ok || options.cycles < 1 || options.cycles > 1000)
                return QStringLiteral("--cycles takes a number from 1 to 1000");
        } else {
            // Anything else fails, positional words included, since the tool takes none.
            return QStringLiteral("unknown argument \"%1\"").arg(argument);
        }
    }
    return options;
}

QString RenderUsage() {
    return QStringLiteral(
        "Usage: tilevista-render [--mode 0|1] [--output FILE] [--set] [--cycles N] [--demo]\n"
        "Composes the frames of the settings store without a window, as the program does, and\n"
        "writes the picture as a 24-bit BMP laid out as the wallpaper.\n"
        "  --mode 0|1     the desktop background's frames (0, the default) or the screensaver's\n"
        "  --output FILE  where the picture goes (default: the data folder's background.bmp)\n"
        "  --set          also make it the wallpaper of the running desktop\n"
        "  --cycles N     run N complete cycles (default 1); the last one is written\n"
        "  --demo         first set up a demo configuration: sample photos and three frames\n"
        "Monitors come from the display, or QT_QPA_PLATFORM=offscreen:configfile=FILE.\n"
        "Exit status: 0 done, 1 nothing could be composed or written, 2 bad arguments.\n");
}

/*
 * Writes gsettings string values through the gsettings command-line tool, run by a ProcessRunner,
 * and checks them. Every value is first set, then each is read back and compared after undoing the
 * quoting gsettings prints. QuotedText and UnquotedText are the two halves of that round trip. The
 * first failure ends the write and is reported through result.
 */
#include "GsettingsWriter.h"

#include "WallpaperLog.h"
#include "WallpaperTool.h"

#include <optional>

namespace platform {

namespace {

const QString Gsettings = QStringLiteral("gsettings");

// The value as a GVariant text string, which `gsettings set` parses without guessing.
QString QuotedText(const QString& value) {
    QString quoted = value;
    // Backslashes are doubled before quotes are escaped, or the backslash added before each quote
    // would be doubled too. So it's becomes 'it\'s' and a\b becomes 'a\\b'.
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    quoted.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// The string `gsettings get` prints (a GVariant text string in single or double quotes); none
// when the text is not one of the forms it prints.
std::optional<QString> UnquotedText(const QString& printed) {
    const QString text = printed.trimmed();
    // Fewer than two characters cannot hold both an opening and a closing quote.
    if (text.size() < 2) return std::nullopt;
    const QChar quote = text.front();
    if ((quote != QLatin1Char('\'') && quote != QLatin1Char('"')) || text.back() != quote)
        return std::nullopt;
    QString value;
    // The loop stops before the closing quote. A known escape yields its character, so 'it\'s'
    // gives it's.
    for (qsizetype i = 1; i < text.size() - 1; ++i) {
        QChar c = text[i];
        if (c == QLatin1Char('\\')) {
            // A backslash right before the closing quote has nothing left to escape, so the text
            // is rejected.
            if (++i >= text.size() - 1) return std::nullopt;
            c = text[i];
            switch (c.unicode()) {
                case 'n':
                    c = QLatin1Char('\n');
                    break;
                case 't':
                    c = QLatin1Char('\t');
                    break;
                case 'r':
                    c = QLatin1Char('\r');
                    break;
                case '\\':
                case '\'':
                case '"':
                    break;
                default:
                    return std::nullopt;
            }
        }
        value += c;
    }
    return value;
}

}  // namespace

bool WriteGsettings(ProcessRunner& runner, const QList<GsettingsValue>& values,
                    WallpaperResult& result) {
    // All values are set before any is read back; a failing set stops at once, with its error
    // already in result.
    for (const GsettingsValue& v : values) {
        const QStringList arguments{QStringLiteral("set"), v.schema, v.key, QuotedText(v.value)};
        if (!RunWallpaperTool(runner, Gsettings, arguments, result)) return false;
    }
    for (const GsettingsValue& v : values) {
        const QStringList arguments{QStringLiteral("get"), v.schema, v.key};
        const std::optional<QByteArray> printed =
            RunWallpaperTool(runner, Gsettings, arguments, result);
        if (!printed) return false;
        // A nullopt never equals a QString, so an unreadable printout fails too. Clearing works
        // because the printed '' gives an empty string, which compares equal to an empty QString.
        if (UnquotedText(QString::fromUtf8(*printed)) != v.value) {
            result.error = QStringLiteral("%1 %2 reads back %3 instead of %4 (the value was lost)")
                               .arg(v.schema, v.key, QString::fromUtf8(*printed).trimmed(),
                                    QuotedText(v.value));
            qCWarning(WallpaperLog).noquote() << result.error;
            return false;
        }
    }
    return true;
}

}  // namespace platform

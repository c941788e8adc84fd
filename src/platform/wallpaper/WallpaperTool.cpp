/*
 * Runs one desktop tool through a ProcessRunner on behalf of a setter. The command is logged and
 * appended to result.done before it runs, so done ends with a failing step, and any failure
 * becomes result.error with a reason built from the outcome.
 */
#include "WallpaperTool.h"

#include "WallpaperLog.h"

namespace platform {

namespace {

// The command as a reader would type it; only for the log.
QString CommandLine(const QString& program, const QStringList& arguments) {
    QStringList words{program};
    for (const QString& argument : arguments) {
        // Only arguments that are empty or hold a blank or a newline are quoted, without escaping,
        // e.g. /tmp/a b.bmp appears as "/tmp/a b.bmp".
        const bool plain = !argument.isEmpty() && !argument.contains(QLatin1Char(' ')) &&
                           !argument.contains(QLatin1Char('\n'));
        words << (plain ? argument : QLatin1Char('"') + argument + QLatin1Char('"'));
    }
    return words.join(QLatin1Char(' '));
}

QString Failure(const QString& program, const ProcessOutcome& outcome) {
    switch (outcome.end) {
        case ProcessOutcome::End::Finished:
            // An empty string here means success; RunWallpaperTool tests for it.
            if (outcome.exitCode == 0) return {};
            {
                const QString said = QString::fromLocal8Bit(outcome.errorOutput).trimmed();
                return QStringLiteral("%1 exited with status %2%3")
                    .arg(program)
                    .arg(outcome.exitCode)
                    .arg(said.isEmpty() ? QString() : QStringLiteral(": ") + said);
            }
        case ProcessOutcome::End::NotFound:
            return QStringLiteral("%1 was not found in PATH").arg(program);
        case ProcessOutcome::End::FailedToStart:
            return QStringLiteral("%1 could not be started").arg(program);
        case ProcessOutcome::End::TimedOut:
            return QStringLiteral("%1 did not finish within %2 s")
                .arg(program)
                .arg(WallpaperToolTimeoutMs / 1000);
        case ProcessOutcome::End::Crashed:
            return QStringLiteral("%1 crashed").arg(program);
    }
    // Reached only when end holds no listed value.
    return QStringLiteral("%1 failed").arg(program);
}

}  // namespace

std::optional<QByteArray> RunWallpaperTool(ProcessRunner& runner, const QString& program,
                                           const QStringList& arguments, WallpaperResult& result) {
    const QString command = CommandLine(program, arguments);
    qCInfo(WallpaperLog).noquote() << "running" << command;
    result.done << command;
    const ProcessOutcome outcome = runner.Run(program, arguments, WallpaperToolTimeoutMs);
    const QString failure = Failure(program, outcome);
    if (!failure.isEmpty()) {
        qCWarning(WallpaperLog).noquote() << failure;
        result.error = failure;
        return std::nullopt;
    }
    // Standard output on success, which may be empty; callers test the optional itself, not its
    // contents.
    return outcome.output;
}

}  // namespace platform

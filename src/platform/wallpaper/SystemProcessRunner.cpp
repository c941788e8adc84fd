/*
 * Runs a program synchronously through QProcess: it resolves the program, starts it with input
 * from the null device, waits for it to start and then to finish, and maps each way it can end to
 * a ProcessOutcome.
 */
#include "SystemProcessRunner.h"

#include <QProcess>
#include <QStandardPaths>

namespace platform {

namespace {
constexpr int KillWaitMs = 2000;
}

ProcessOutcome SystemProcessRunner::Run(const QString& program, const QStringList& arguments,
                                        int timeoutMs) {
    ProcessOutcome outcome;
    const QString path =
        program.contains(QLatin1Char('/')) ? program : QStandardPaths::findExecutable(program);
    // With no executable found, the outcome keeps its defaults: NotFound, exit code -1 and no
    // output.
    if (path.isEmpty()) return outcome;

    QProcess process;
    process.setProgram(path);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    // The time-out is counted separately for starting and for finishing.
    if (!process.waitForStarted(timeoutMs)) {
        outcome.end = ProcessOutcome::End::FailedToStart;
        return outcome;
    }
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // Waits up to 2 s for the killed process to end; a timed-out run keeps no output.
        process.waitForFinished(KillWaitMs);
        outcome.end = ProcessOutcome::End::TimedOut;
        return outcome;
    }
    outcome.output = process.readAllStandardOutput();
    outcome.errorOutput = process.readAllStandardError();
    if (process.exitStatus() == QProcess::CrashExit) {
        outcome.end = ProcessOutcome::End::Crashed;
        return outcome;
    }
    outcome.end = ProcessOutcome::End::Finished;
    // exitCode is filled only here; every other ending leaves it at -1.
    outcome.exitCode = process.exitCode();
    return outcome;
}

}  // namespace platform

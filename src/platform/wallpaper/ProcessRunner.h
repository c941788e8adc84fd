#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

struct ProcessOutcome {
    enum class End { Finished, NotFound, FailedToStart, TimedOut, Crashed };
    End end = End::NotFound;
    int exitCode = -1;  // when Finished
    QByteArray output;  // standard output
    QByteArray errorOutput;
};

// Runs an external program; the seam that lets tests see the commands a setter would run on a
// desktop that is not here.
class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;

    // Runs program (a name looked up in PATH, or a path) with the arguments as they are, never
    // through a shell, its input closed, and waits at most timeoutMs for it to end; a program
    // still running then is killed.
    virtual ProcessOutcome Run(const QString& program, const QStringList& arguments,
                               int timeoutMs) = 0;
};

}  // namespace platform

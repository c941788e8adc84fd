/*
 * Answers each Run from the recorder's public fields without starting any program, logging the
 * full command line first so that missing and refusing programs still appear in commands.
 */
#include "RecordingProcessRunner.h"

using platform::ProcessOutcome;

ProcessOutcome RecordingProcessRunner::Run(const QString& program, const QStringList& arguments,
                                           int timeoutMs) {
    Q_UNUSED(timeoutMs);
    commands.append(QStringList{program} + arguments);
    ProcessOutcome outcome;
    // A missing program gets the outcome as default-constructed, with no exit status or output
    // filled in.
    if (missing.contains(program)) return outcome;
    outcome.end = ProcessOutcome::End::Finished;
    outcome.exitCode = exitStatuses.value(program, 0);
    // A refused command returns before the gsettings store is touched, so a refused set stores
    // nothing.
    if (outcome.exitCode != 0) {
        outcome.errorOutput = "refused\n";
        return outcome;
    }
    if (program == QLatin1String("gsettings") && arguments.size() >= 3) {
        // The store key joins schema and key with a blank, for example
        // org.gnome.desktop.background picture-uri.
        const QString key = arguments[1] + QLatin1Char(' ') + arguments[2];
        if (arguments[0] == QLatin1String("set") && arguments.size() == 4)
            m_gsettings[key] = arguments[3];
        else if (arguments[0] == QLatin1String("get"))
            outcome.output =
                (losesValues ? QStringLiteral("''") : m_gsettings.value(key, QStringLiteral("''")))
                    .toUtf8() +
                '\n';
    }
    if (program == QLatin1String("xfconf-query") && arguments.contains(QLatin1String("-l")))
        outcome.output = xfconfProperties.join(QLatin1Char('\n')).toUtf8() + '\n';
    return outcome;
}

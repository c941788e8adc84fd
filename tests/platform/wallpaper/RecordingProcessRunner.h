#pragma once

#include "wallpaper/ProcessRunner.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// Stands in for the desktop tools that cannot run here, recording each command. Every tool
// exists and succeeds unless told otherwise; `gsettings get` prints what `gsettings set` stored
// for the key (the default, '', for a key never set, or every key when told to lose values),
// and `xfconf-query -l` prints the listed properties.
class RecordingProcessRunner : public platform::ProcessRunner {
public:
    platform::ProcessOutcome Run(const QString& program, const QStringList& arguments,
                                 int timeoutMs) override;

    // Each command run: the program, then its arguments.
    QList<QStringList> commands;
    QSet<QString> missing;             // programs not found
    QHash<QString, int> exitStatuses;  // programs that exit with this status and say "refused"
    bool losesValues = false;
    QStringList xfconfProperties;

private:
    QHash<QString, QString> m_gsettings;  // "schema key" -> the value text as set
};

// tilevista-settings: reads and changes the settings store from the command line.
#include "CommandLine.h"
#include "Commands.h"

#include "SettingsDatabase.h"
#include "ToolConsole.h"

#include <QCoreApplication>

#include <exception>

using platform::SettingsDatabase;

// Arguments are parsed and help is printed before the store is opened, so bad arguments or --help
// never touch the settings file. QCoreApplication must exist before arguments() is read.
int main(int argc, char** argv) {
    SetToolName(QStringLiteral("tilevista-settings"));
    QCoreApplication app(argc, argv);
    const auto parsed = ParseCommandLine(QCoreApplication::arguments().mid(1));
    if (const auto* usage = std::get_if<UsageError>(&parsed))
        return BadArguments(usage->message, UsageText(), UsageGap::None);
    const Command& command = std::get<Command>(parsed);
    if (command.verb == Verb::Help) {
        PrintOut(UsageText());
        return ExitDone;
    }
    try {
        SettingsDatabase& db = SettingsDatabase::ForCurrentThread();
        // Read once the store has been opened, so that damage found during opening is reported
        // before any command runs.
        const QString movedTo = SettingsDatabase::TakeRecoveryNotice();
        if (!movedTo.isEmpty())
            PrintError(QStringLiteral("warning: the settings file was damaged and was moved to %1; "
                                      "starting with empty settings")
                           .arg(movedTo));
        // The store falls back to memory when it cannot keep a file; changes would vanish.
        if (db.IsTemporary())
            return Fail(QStringLiteral("cannot open the settings file %1; nothing was read or "
                                       "changed")
                            .arg(SettingsDatabase::DefaultPath()));
        return RunCommand(command, db);
    } catch (const std::exception& error) {
        return Fail(QString::fromUtf8(error.what()));
    }
}

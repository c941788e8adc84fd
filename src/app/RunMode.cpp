/*
 * Reads a start's arguments in three ways: the switch of an argument is its first two characters
 * in upper case; the run mode comes from the first argument's switch alone; and a tray command is
 * the whole argument, compared without letter case.
 */
#include "RunMode.h"

QString SwitchOf(const QString& argument) {
    // Shorter arguments give what they have: "/" gives "/" and "" gives "".
    return argument.left(2).toUpper();
}

QString FirstSwitch(const QStringList& arguments) {
    return arguments.isEmpty() ? QString() : SwitchOf(arguments.first());
}

RunMode RunModeOf(const QStringList& arguments) {
    const QString s = FirstSwitch(arguments);
    if (s == QLatin1String("/S") || s == QLatin1String("/P")) return RunMode::ScreenSaver;
    if (s == QLatin1String("/C")) return RunMode::Configure;
    return RunMode::Normal;
}

TrayCommand TrayCommandOf(const QString& argument) {
    // Only a whole match counts, so "--next=1" gives None.
    const QString option = argument.toLower();
    if (option == QLatin1String("--next")) return TrayCommand::Next;
    if (option == QLatin1String("--clear")) return TrayCommand::Clear;
    if (option == QLatin1String("--live")) return TrayCommand::Live;
    if (option == QLatin1String("--quit")) return TrayCommand::Quit;
    if (option == QLatin1String("--add-account")) return TrayCommand::AddAccount;
    return TrayCommand::None;
}

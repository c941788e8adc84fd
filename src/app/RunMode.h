#pragma once

#include <QString>
#include <QStringList>

// The run mode a start picks from its first argument, kept for the whole process.
enum class RunMode : quint8 { Normal = 0, ScreenSaver = 1, Configure = 2 };

// The switch of an argument: its first two characters in upper case ("/c:1234" gives "/C").
QString SwitchOf(const QString& argument);
// The switch of the first argument; empty without arguments.
QString FirstSwitch(const QStringList& arguments);
// "/S" and "/P": screensaver; "/C": configure; anything else, and nothing: normal.
RunMode RunModeOf(const QStringList& arguments);

// The tray's actions as switches of their own, for desktops without a tray and for launchers:
// "--next", "--clear", "--live" and "--quit" (letter case aside); "--add-account", whose next
// argument names the service, opens the sign-in window.
enum class TrayCommand : quint8 { None, Next, Clear, Live, Quit, AddAccount };
TrayCommand TrayCommandOf(const QString& argument);

// The two window classes a running instance can be found by: the desktop window of a normal
// or configure start takes the client class, that of a screensaver start the screensaver class.
inline const QString ClientWindowClass = QStringLiteral("TilevistaDesktopClientWindow");
inline const QString ScreenSaverWindowClass = QStringLiteral("TilevistaDesktopScreenSaverWindow");

#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Child processes that file permissions hold for. The tests run as root here, and root reads and
// writes whatever the permission bits say; a process started through setpriv as the "nobody"
// user is refused by the kernel as any user would be. Under any other user, children run as
// they are.

// Whether such children can be started (not root, or root with setpriv).
bool CanRunUnprivileged();
// Gives the folder and everything below it to the user that such children run as.
void HandOverToUnprivileged(const QString& folder);
// Starts the program with the arguments as that user.
void StartUnprivileged(QProcess& process, const QString& program, const QStringList& arguments);

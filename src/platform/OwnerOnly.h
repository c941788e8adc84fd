#pragma once

#include <QString>

namespace platform {

// Folders and files that only their owner may reach: the settings hold account tokens, the data
// folder friends' names and birthdays. Modes are set explicitly, so a umask that lets the group
// or others read changes nothing. A mode that cannot be narrowed is told as a warning (with the
// path and the reason); nothing is said otherwise.

// Creates the folder with mode 0700 where it is missing (missing parents as any folder); a
// folder that is there stays as it is, since it may be shared. False when no folder is there
// afterwards.
bool CreateOwnerOnlyFolder(const QString& path);

// Creates the empty file with mode 0600 where nothing is there yet, or takes the group's and
// others' access from what is there. False when neither could be done.
bool MakeOwnerOnlyFile(const QString& path);

// Takes the group's and others' access from the file or folder, never adding any; true when
// nothing is there. Only for what is the program's own.
bool RestrictToOwner(const QString& path);

}  // namespace platform

#pragma once

#include <QDateTime>
#include <QString>

namespace platform {

// A name in a folder as that name itself is: a symbolic link is the link, not what it leads to.
struct FolderEntry {
    enum class Kind { Missing, Folder, Link, Other };
    Kind kind = Kind::Missing;
    QDateTime lastRead;  // the entry's own access time, in local time
};

// Looks at path without following a link there. Following one would also move the link's own
// access time, and the time of what it leads to says nothing of the link.
FolderEntry LookAtEntry(const QString& path);

}  // namespace platform

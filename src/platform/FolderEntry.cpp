/*
 * Classifies one path by its own lstat status, a link as a link, and takes its access time; a path
 * that cannot be looked at comes back as Missing.
 */
#include "FolderEntry.h"

#include <QFile>

#include <sys/stat.h>

namespace platform {

FolderEntry LookAtEntry(const QString& path) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) return {};
    FolderEntry entry;
    if (S_ISLNK(status.st_mode))
        entry.kind = FolderEntry::Kind::Link;
    else if (S_ISDIR(status.st_mode))
        entry.kind = FolderEntry::Kind::Folder;
    else
        entry.kind = FolderEntry::Kind::Other;
    // Seconds and nanoseconds become milliseconds: 2 s and 345678901 ns give 2345 ms.
    entry.lastRead = QDateTime::fromMSecsSinceEpoch(qint64(status.st_atim.tv_sec) * 1000 +
                                                    status.st_atim.tv_nsec / 1'000'000);
    return entry;
}

}  // namespace platform

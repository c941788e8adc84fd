#pragma once

#include <QString>

#include <optional>

namespace platform {

// What tells one content of a regular file from another without reading it: where it lives on
// disk, its size and its modification and change times to the nanosecond. A file written again,
// replaced by a rename, or touched back to its old time gets another stamp.
struct FileStamp {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;

    bool operator==(const FileStamp&) const = default;
};

// The stamp of the regular file at path, a symbolic link followed; none when there is no
// such file.
std::optional<FileStamp> StampOf(const QString& path);

}  // namespace platform

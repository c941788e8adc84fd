/*
 * Reads a regular file's stamp with stat, which follows links; a missing path or one that is not a
 * regular file gives none.
 */
#include "FileStamp.h"

#include <QFile>

#include <sys/stat.h>

namespace platform {

std::optional<FileStamp> StampOf(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    // For example, 2 s and 5 ns give 2000000005.
    const auto ns = [](const timespec& time) {
        return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
    };
    return FileStamp{quint64(status.st_dev), quint64(status.st_ino), qint64(status.st_size),
                     ns(status.st_mtim), ns(status.st_ctim)};
}

}  // namespace platform

/*
 * Gives new folders and files owner-only modes explicitly and removes group and others' bits from
 * existing ones, using stat, chmod, mkdir and exclusive open.
 */
#include "OwnerOnly.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr mode_t GroupAndOthers = S_IRWXG | S_IRWXO;

}  // namespace

bool RestrictToOwner(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    // A failing stat counts as success only when nothing is there.
    if (::stat(name.constData(), &status) != 0) return errno == ENOENT;
    if ((status.st_mode & GroupAndOthers) == 0) return true;
    // The owner's bits and the special bits stay: 0644 becomes 0600.
    if (::chmod(name.constData(), status.st_mode & ~GroupAndOthers & 07777) == 0) return true;
    qWarning().noquote() << QStringLiteral("cannot keep %1 to its owner: %2")
                                .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

bool CreateOwnerOnlyFolder(const QString& path) {
    const QString folder = QDir::cleanPath(path);
    if (QFileInfo(folder).isDir()) return true;
    const QByteArray name = QFile::encodeName(folder);
    // The umask can only narrow the mode.
    if (::mkdir(name.constData(), 0700) != 0 && errno == ENOENT &&
        QDir().mkpath(QFileInfo(folder).absolutePath()))
        ::mkdir(name.constData(), 0700);
    return QFileInfo(folder).isDir();
}

bool MakeOwnerOnlyFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    return errno == EEXIST && RestrictToOwner(path);
}

}  // namespace platform

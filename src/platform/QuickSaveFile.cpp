#include "QuickSaveFile.h"

#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int NameTries = 16;

}  // namespace

QuickSaveFile::QuickSaveFile(QString target) : m_target(std::move(target)) {}

QuickSaveFile::~QuickSaveFile() {
    Discard();
}

bool QuickSaveFile::Open() {
    const QByteArray target = QFile::encodeName(m_target);
    struct stat existing {};
    const bool replaces = ::stat(target.constData(), &existing) == 0;
    for (int attempt = 0; attempt < NameTries; ++attempt) {
        const QString aside =
            m_target + QStringLiteral(".%1.part")
                           .arg(QRandomGenerator::global()->generate64(), 16, 16, QChar('0'));
        // 0666 less the umask, as a new file of any program gets.
        const int fd = ::open(QFile::encodeName(aside).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        if (replaces) ::fchmod(fd, existing.st_mode & 07777);
        m_aside = aside;
        // Unbuffered: writers hand over blocks of their own.
        if (m_file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered,
                        QFileDevice::AutoCloseHandle))
            return true;
        ::close(fd);
        Discard();
        return false;
    }
    return false;
}

void QuickSaveFile::Reserve(qint64 bytes) {
    // fallocate, not posix_fallocate: where the file system cannot place blocks ahead, the latter
    // would write zeros into every block, the former just declines.
    if (m_file.isOpen() && bytes > 0) ::fallocate(m_file.handle(), 0, 0, off_t(bytes));
}

bool QuickSaveFile::Commit() {
    if (m_aside.isEmpty() || !m_file.isOpen()) return false;
    // A reserve beyond what was written is given back.
    const bool written = m_file.flush() && m_file.error() == QFileDevice::NoError &&
                         (m_file.size() == m_file.pos() || m_file.resize(m_file.pos()));
    m_file.close();
    if (!written || ::rename(QFile::encodeName(m_aside).constData(),
                             QFile::encodeName(m_target).constData()) != 0) {
        Discard();
        return false;
    }
    m_aside.clear();
    return true;
}

void QuickSaveFile::Discard() {
    if (m_file.isOpen()) m_file.close();
    if (!m_aside.isEmpty()) ::unlink(QFile::encodeName(m_aside).constData());
    m_aside.clear();
}

}  // namespace platform

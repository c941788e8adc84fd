#include "FileCopy.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <array>

namespace platform {

CopyOutcome CopyFileAtomically(const QString& source, const QString& target) {
    const QString from = QFileInfo(source).canonicalFilePath();
    if (from.isEmpty()) return CopyOutcome::Failed;  // no such file
    if (QFileInfo(target).canonicalFilePath() == from) return CopyOutcome::SameFile;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return CopyOutcome::Failed;
    // Without the direct-write fallback QSaveFile never writes into the target itself; unless
    // committed, its temporary file goes when it does.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) return CopyOutcome::Failed;
    std::array<char, 64 * 1024> buffer;
    for (;;) {
        const qint64 read = in.read(buffer.data(), qint64(buffer.size()));
        if (read < 0) return CopyOutcome::Failed;
        if (read == 0) break;
        if (out.write(buffer.data(), read) != read) return CopyOutcome::Failed;
    }
    return out.commit() ? CopyOutcome::Copied : CopyOutcome::Failed;
}

}  // namespace platform

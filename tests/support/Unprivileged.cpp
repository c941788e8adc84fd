/*
 * Lets tests start child processes that file permissions apply to, even when the tests run as
 * root. It does this by giving files to the nobody user and starting children through setpriv.
 * Under any other user, both steps leave things as they are. CanRunUnprivileged is the check to
 * make before the other two calls, which depend on setpriv and a nobody entry when running as
 * root.
 */
#include "Unprivileged.h"

#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>

#include <pwd.h>
#include <unistd.h>

namespace {

bool IsRoot() {
    return ::geteuid() == 0;
}

QString Setpriv() {
    return QStandardPaths::findExecutable(QStringLiteral("setpriv"));
}

const passwd* Nobody() {
    return ::getpwnam("nobody");
}

}  // namespace

bool CanRunUnprivileged() {
    return !IsRoot() || (!Setpriv().isEmpty() && Nobody());
}

void HandOverToUnprivileged(const QString& folder) {
    if (!IsRoot()) return;
    const passwd* nobody = Nobody();
    auto give = [nobody](const QString& path) {
        // lchown changes the owner of the entry itself, not the target of a symlink. Its result is
        // ignored.
        [[maybe_unused]] const int rc =
            ::lchown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid);
    };
    give(folder);
    // Hidden and system entries are included, so every entry below the folder changes owner, not
    // only the visible ones.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) give(it.next());
}

void StartUnprivileged(QProcess& process, const QString& program, const QStringList& arguments) {
    if (!IsRoot()) {
        process.start(program, arguments);
        return;
    }
    const passwd* nobody = Nobody();
    process.start(Setpriv(),
                  QStringList{QStringLiteral("--reuid=%1").arg(nobody->pw_uid),
                              QStringLiteral("--regid=%1").arg(nobody->pw_gid),
                              QStringLiteral("--clear-groups"), QStringLiteral("--"), program} +
                      arguments);
}

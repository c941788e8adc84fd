/*
 * Reads the machine id from the first of two files that gives one, else uses the host name, hashes
 * it with SHA-256 and keeps the first four bytes.
 */
#include "MachineIdentity.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSysInfo>

namespace platform {

QString MachineSerial() {
    QByteArray id;
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        QFile file(QString::fromLatin1(path));
        if (file.open(QIODevice::ReadOnly)) id = file.readAll().trimmed();
        if (!id.isEmpty()) break;
    }
    if (id.isEmpty()) id = QSysInfo::machineHostName().toUtf8();
    const QByteArray digest = QCryptographicHash::hash(id, QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.left(4).toHex().toUpper());
}

}  // namespace platform

#pragma once

#include <QString>
#include <QTemporaryDir>

// This build installed with `cmake --install` under DESTDIR into a temporary folder, which is
// removed with the object. Paths name where the configured install puts each file.
class StagedInstall {
public:
    StagedInstall();

    // Empty when the install worked, else what cmake said.
    QString Error() const { return m_error; }
    // An install destination (relative to the prefix, or absolute) inside the staging folder.
    QString Path(const QString& destination) const;
    QString Bin() const;
    QString Share() const;
    QString Autostart() const;

private:
    QTemporaryDir m_destdir;
    QString m_error;
};

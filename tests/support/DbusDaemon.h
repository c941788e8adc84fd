#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A private D-Bus daemon for one test, standing in for the session bus or the system bus: a bus
// of the session kind that the user may own any name on and that starts no services, listening
// on a socket in a temporary folder or at the path given. Stopped when the object ends.
class DbusDaemon {
public:
    static bool Installed();

    explicit DbusDaemon(const QString& socketPath = {});
    ~DbusDaemon();
    DbusDaemon(const DbusDaemon&) = delete;
    DbusDaemon& operator=(const DbusDaemon&) = delete;

    // The address clients connect to ("unix:path=..."); empty when the daemon did not start.
    const QString& Address() const { return m_address; }

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
};

/*
 * Starts a private dbus-daemon from a configuration written into a temporary folder and takes the
 * bus address from the daemon's first line of output. The constructor has no error result. Any
 * failure leaves the address empty, which Address() reports: the configuration not written, the
 * daemon exiting, or no full line within StartWaitMs. The destructor stops the daemon if it still
 * runs.
 */
#include "DbusDaemon.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>

namespace {

// Upper bound, in milliseconds, for the daemon to print its address.
constexpr int StartWaitMs = 10000;

// A bus of the session type listening on the given Unix socket, accepting only EXTERNAL
// authentication, and letting any client own any name, send to any destination and eavesdrop.
QByteArray Configuration(const QString& socketPath) {
    return QByteArrayLiteral(
               "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-BUS Bus Configuration "
               "1.0//EN\"\n"
               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig>\n"
               "  <type>session</type>\n"
               "  <listen>unix:path=") +
           socketPath.toUtf8() +
           QByteArrayLiteral(
               "</listen>\n"
               "  <auth>EXTERNAL</auth>\n"
               "  <policy context=\"default\">\n"
               "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
               "    <allow eavesdrop=\"true\"/>\n"
               "    <allow own=\"*\"/>\n"
               "  </policy>\n"
               "</busconfig>\n");
}

}  // namespace

bool DbusDaemon::Installed() {
    return !QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty();
}

// Short prefix: the socket's path is limited to 107 bytes.
DbusDaemon::DbusDaemon(const QString& socketPath) : m_dir(QStringLiteral("/tmp/tv-bus-XXXXXX")) {
    const QString configPath = m_dir.filePath(QStringLiteral("bus.conf"));
    QFile config(configPath);
    // A failed open or write returns before the daemon starts, leaving the address empty.
    if (!config.open(QIODevice::WriteOnly) ||
        config.write(Configuration(socketPath.isEmpty() ? m_dir.filePath(QStringLiteral("bus"))
                                                        : socketPath)) < 0)
        return;
    config.close();
    // The daemon prints its address once it accepts clients.
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--config-file=") + configPath, QStringLiteral("--nofork"),
                    QStringLiteral("--nopidfile"), QStringLiteral("--nosyslog"),
                    QStringLiteral("--print-address=1")});
    QElapsedTimer waited;
    waited.start();
    QByteArray said;
    // Output is gathered in 100 ms waits because the address can arrive in pieces. The loop ends
    // on a full line, on the time bound, or when the daemon has exited.
    while (!said.contains('\n') && waited.elapsed() < StartWaitMs &&
           m_daemon.state() != QProcess::NotRunning) {
        m_daemon.waitForReadyRead(100);
        said += m_daemon.readAllStandardOutput();
    }
    // Only the text before the first newline is kept as the address.
    if (said.contains('\n')) m_address = QString::fromUtf8(said.left(said.indexOf('\n')));
}

DbusDaemon::~DbusDaemon() {
    if (m_daemon.state() == QProcess::NotRunning) return;
    m_daemon.terminate();
    // terminate asks the daemon to exit; kill follows if it has not finished within five seconds.
    if (!m_daemon.waitForFinished(5000)) {
        m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }
}

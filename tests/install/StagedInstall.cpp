/*
 * Stages this build's install under a temporary folder: the constructor runs cmake --install with
 * DESTDIR pointing there, and the path getters map each configured install destination into that
 * folder. Error must be checked before the paths are used, since they are computed whether or not
 * the install worked.
 */
#include "StagedInstall.h"

#include <QDir>
#include <QProcess>

StagedInstall::StagedInstall() {
    // Without a temporary folder cmake never runs.
    if (!m_destdir.isValid()) {
        m_error = QStringLiteral("no temporary folder: ") + m_destdir.errorString();
        return;
    }
    QProcess install;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DESTDIR"), m_destdir.path());
    install.setProcessEnvironment(environment);
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(TILEVISTA_CMAKE),
                  {QStringLiteral("--install"), QStringLiteral(TILEVISTA_BUILD_DIR)});
    // Two minutes for the install; a run that takes longer is killed and reported instead of
    // hanging the test.
    if (!install.waitForFinished(120000)) {
        install.kill();
        install.waitForFinished();
        m_error = QStringLiteral("cmake --install did not end: ") + install.errorString();
    } else if (install.exitStatus() != QProcess::NormalExit || install.exitCode() != 0) {
        // cmake's merged output becomes the error text, so a failed install explains itself.
        m_error = QString::fromLocal8Bit(install.readAll());
    }
}

QString StagedInstall::Path(const QString& destination) const {
    // A relative destination sits under the prefix; e.g. prefix /usr and "share" give
    // <tmp>/usr/share, while an absolute /etc/xdg/autostart gives <tmp>/etc/xdg/autostart.
    const QString absolute = QDir::isAbsolutePath(destination)
                                 ? destination
                                 : QStringLiteral(TILEVISTA_INSTALL_PREFIX "/") + destination;
    return QDir::cleanPath(m_destdir.path() + QLatin1Char('/') + absolute);
}

QString StagedInstall::Bin() const {
    return Path(QStringLiteral(TILEVISTA_INSTALL_BINDIR));
}

QString StagedInstall::Share() const {
    return Path(QStringLiteral(TILEVISTA_INSTALL_DATADIR));
}

QString StagedInstall::Autostart() const {
    return Path(QStringLiteral(TILEVISTA_INSTALL_AUTOSTART_DIR));
}

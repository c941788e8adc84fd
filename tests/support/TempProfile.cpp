#include "TempProfile.h"

#include <QDir>
#include <QFile>

namespace {
const char* const Variables[3] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"};
}

// Short prefix: the runtime folder holds local sockets, whose paths are limited to 107 bytes.
TempProfile::TempProfile() : m_dir(QDir::tempPath() + QStringLiteral("/tv-XXXXXX")) {
    QDir().mkpath(configHome());
    QDir().mkpath(dataHome());
    QDir().mkpath(runtimeDir());
    QFile::setPermissions(runtimeDir(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner);
    const QString values[3] = {configHome(), dataHome(), runtimeDir()};
    for (int i = 0; i < 3; ++i) {
        m_saved[i] = qgetenv(Variables[i]);
        qputenv(Variables[i], values[i].toUtf8());
    }
}

TempProfile::~TempProfile() {
    for (int i = 0; i < 3; ++i) {
        if (m_saved[i].isNull())
            qunsetenv(Variables[i]);
        else
            qputenv(Variables[i], m_saved[i]);
    }
}

QString TempProfile::settingsDatabase() const {
    return configHome() + QStringLiteral("/Tilevista/settings.sqlite");
}

QProcessEnvironment TempProfile::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome());
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

QString builtProgram(const QString& name) {
    return QStringLiteral(TILEVISTA_BIN_DIR "/") + name;
}

#include "TempProfile.h"

#include <QDir>
#include <QFile>

namespace {
const char* const Variables[4] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR",
                                  "XDG_CACHE_HOME"};
// Web services whose addresses a test has not pointed at a fake go to a closed port of the
// loopback, so that nothing a test starts (the account requests above all) reaches the internet.
const char* const ServiceVariables[] = {
    "TILEVISTA_FACEBOOK_ADDRESS",        "TILEVISTA_INSTAGRAM_ADDRESS",
    "TILEVISTA_TWITTER_ADDRESS",         "TILEVISTA_FACEBOOK_LOGIN_ADDRESS",
    "TILEVISTA_INSTAGRAM_LOGIN_ADDRESS", "TILEVISTA_PRODUCT_LOGIN_REDIRECT",
    "TILEVISTA_PRODUCT_DATA_SERVER"};
const QByteArray NoService = "http://127.0.0.1:1/";
}  // namespace

// Short prefix: the runtime folder holds local sockets, whose paths are limited to 107 bytes.
TempProfile::TempProfile() : m_dir(QDir::tempPath() + QStringLiteral("/tv-XXXXXX")) {
    QDir().mkpath(ConfigHome());
    QDir().mkpath(DataHome());
    QDir().mkpath(RuntimeDir());
    QFile::setPermissions(RuntimeDir(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString values[4] = {ConfigHome(), DataHome(), RuntimeDir(), CacheHome()};
    for (int i = 0; i < 4; ++i) {
        m_saved[i] = qgetenv(Variables[i]);
        qputenv(Variables[i], values[i].toUtf8());
    }
    for (const char* name : ServiceVariables)
        if (!qEnvironmentVariableIsSet(name)) {
            qputenv(name, NoService);
            m_servicesSet << name;
        }
}

TempProfile::~TempProfile() {
    for (int i = 0; i < 4; ++i) {
        if (m_saved[i].isNull())
            qunsetenv(Variables[i]);
        else
            qputenv(Variables[i], m_saved[i]);
    }
    for (const char* name : std::as_const(m_servicesSet)) qunsetenv(name);
}

QString TempProfile::SettingsDatabase() const {
    return ConfigHome() + QStringLiteral("/Tilevista/settings.sqlite");
}

QProcessEnvironment TempProfile::Environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), ConfigHome());
    env.insert(QStringLiteral("XDG_DATA_HOME"), DataHome());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), RuntimeDir());
    env.insert(QStringLiteral("XDG_CACHE_HOME"), CacheHome());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A program started by a test never sets the wallpaper of the desktop the tests run on.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP"})
        env.remove(QString::fromLatin1(name));
    return env;
}

QString BuiltProgram(const QString& name) {
    return QStringLiteral(TILEVISTA_BIN_DIR "/") + name;
}

#pragma once

#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

// A fresh per-user profile for one test: XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_RUNTIME_DIR and
// XDG_CACHE_HOME (made when first written) point into a temporary folder while the object lives, so
// nothing touches the user's own settings or pictures. Child processes get the same through
// environment(). The web services that the test has not pointed elsewhere
// (TILEVISTA_FACEBOOK_ADDRESS, TILEVISTA_INSTAGRAM_ADDRESS, TILEVISTA_TWITTER_ADDRESS, the sign-in
// pages and TILEVISTA_PRODUCT_DATA_SERVER) lead to a closed port on the loopback meanwhile, so that
// nothing a test starts (the account requests and the update check above all) reaches the internet.
class TempProfile {
public:
    TempProfile();
    ~TempProfile();
    TempProfile(const TempProfile&) = delete;
    TempProfile& operator=(const TempProfile&) = delete;

    QString Root() const { return m_dir.path(); }
    QString ConfigHome() const { return m_dir.path() + QStringLiteral("/config"); }
    QString DataHome() const { return m_dir.path() + QStringLiteral("/data"); }
    QString RuntimeDir() const { return m_dir.path() + QStringLiteral("/run"); }
    QString CacheHome() const { return m_dir.path() + QStringLiteral("/cache"); }
    QString SettingsDatabase() const;
    QString DataFolder() const { return DataHome() + QStringLiteral("/Tilevista/"); }
    QProcessEnvironment Environment() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_saved[4];
    QList<const char*> m_servicesSet;  // service addresses this profile pointed nowhere
};

// The folder of the built executables (the program, the tools), given by the build.
QString BuiltProgram(const QString& name);

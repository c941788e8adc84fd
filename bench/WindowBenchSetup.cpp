/*
 * Sets the environment a window benchmark needs before its QApplication is built, inside a
 * temporary folder the caller owns. It places the XDG config, data and runtime folders there,
 * sends the services to a closed loopback port, and sets up a one-screen offscreen platform unless
 * a platform is already chosen.
 */
#include "WindowBenchSetup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

void PrepareWindowBench(const QTemporaryDir& profile, QSize screen) {
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        qputenv(name, (profile.path() + QLatin1Char('/') + QLatin1String(name)).toUtf8());
    QDir().mkpath(qEnvironmentVariable("XDG_RUNTIME_DIR"));
    QFile::setPermissions(qEnvironmentVariable("XDG_RUNTIME_DIR"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (const char* name : {"TILEVISTA_PRODUCT_DATA_SERVER", "TILEVISTA_FACEBOOK_ADDRESS",
                             "TILEVISTA_INSTAGRAM_ADDRESS", "TILEVISTA_TWITTER_ADDRESS"})
        qputenv(name, "http://127.0.0.1:1/");
    // The web-engine variables are set only when empty, so values from the caller's shell win.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    // A platform chosen outside leaves the screen file unwritten.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return;
    QFile screens(profile.path() + QStringLiteral("/screens.json"));
    screens.open(QIODevice::WriteOnly);
    screens.write(QStringLiteral(R"({"screens":[{"name":"A","x":0,"y":0,"width":%1,"height":%2,)"
                                 R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})")
                      .arg(screen.width())
                      .arg(screen.height())
                      .toUtf8());
    screens.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens.fileName()).toUtf8());
}

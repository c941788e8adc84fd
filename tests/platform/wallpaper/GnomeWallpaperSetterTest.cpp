// The GNOME setter against the real gsettings, on the keyfile backend of a throw-away profile.
#include "wallpaper/GsettingsWallpaperSetter.h"
#include "wallpaper/SystemProcessRunner.h"

#include "BmpWriter.h"
#include "QtPrinters.h"
#include "ScopedEnvironment.h"
#include "TempProfile.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::GsettingsWallpaperSetter;
using platform::SystemProcessRunner;
using platform::WallpaperMonitor;
using platform::WallpaperPicture;
using platform::WallpaperResult;

namespace {

// Drives the GNOME wallpaper setter through the real gsettings tool while GSETTINGS_BACKEND is
// keyfile, so the values go to a file instead of a desktop session. The fixture builds its members
// in declaration order: the temporary profile, then the backend variable, a temporary folder, and
// the setter with a runner that starts real programs. SetUp skips every test when gsettings or the
// background schema is absent. Each test composes a BMP, applies or clears it, and reads the keys
// back with separate gsettings runs, so a value counts only once a later process can see it.
const QString Schema = QStringLiteral("org.gnome.desktop.background");

// What `gsettings get` prints for the key; empty when it fails.
QString Get(const QString& key) {
    QProcess gsettings;
    gsettings.start("gsettings", {"get", Schema, key});
    // A run that exits non-zero or outlasts ten seconds gives an empty string, which matches no
    // expected quoted value, so the check fails instead of hanging.
    if (!gsettings.waitForFinished(10000) || gsettings.exitCode() != 0) return {};
    // trimmed drops the closing newline and leaves the value in GVariant text form, such as
    // 'spanned' with its single quotes.
    return QString::fromUtf8(gsettings.readAllStandardOutput()).trimmed();
}

// gsettings and the schema of the desktop background (gsettings-desktop-schemas), from
// scripts/setup.
bool GsettingsReady() {
    if (QStandardPaths::findExecutable("gsettings").isEmpty()) return false;
    QProcess gsettings;
    gsettings.start("gsettings", {"list-keys", Schema});
    return gsettings.waitForFinished(10000) && gsettings.exitCode() == 0;
}

WallpaperPicture Composed(const QString& folder, const QList<WallpaperMonitor>& monitors) {
    EXPECT_TRUE(QDir().mkpath(folder));
    // 160 by 54 covers each layout below, for example 96 plus 64 across with the 54-high monitor
    // setting the height; the virtual top-left stays at the origin.
    QImage composed(160, 54, QImage::Format_RGB888);
    composed.fill(Qt::darkGreen);
    const QString path = folder + "/background.bmp";
    EXPECT_TRUE(WriteBmp24(composed, path));
    return {path, monitors, {0, 0}};
}

class GnomeWallpaperSetterTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!GsettingsReady())
            GTEST_SKIP() << "gsettings or the org.gnome.desktop.background schema is missing "
                            "(scripts/setup installs libglib2.0-bin and gsettings-desktop-schemas)";
    }

    TempProfile m_profile;
    ScopedEnvironment m_backend{"GSETTINGS_BACKEND", QByteArray("keyfile")};
    QTemporaryDir m_folder;
    GsettingsWallpaperSetter m_setter{std::make_shared<SystemProcessRunner>(),
                                      platform::GnomeBackground};
};

}  // namespace

TEST_F(GnomeWallpaperSetterTest, BothPictureKeysNameThePictureSpannedAcrossTheMonitors) {
    struct Case {
        const char* what;
        QString folder;  // below the temporary one
        QList<WallpaperMonitor> monitors;
        QString uri;  // as gsettings prints it; {dir} for the temporary folder
    };
    // In the third case gsettings wraps the string in double quotes because it holds single
    // quotes, and the blank shows as %20 in the URI while the quotes stay as they are.
    const Case cases[] = {
        {"the primary at the top-left corner: a copy of the picture",
         "plain",
         {{"MAIN", {0, 0, 96, 54}, true}, {"SIDE", {96, 0, 64, 48}, false}},
         "'file://{dir}/plain/background-spanned-a.bmp'"},
        {"a monitor left of the primary: the picture with the tiling undone",
         "left",
         {{"LEFT", {0, 0, 64, 48}, false}, {"RIGHT", {64, 0, 96, 54}, true}},
         "'file://{dir}/left/background-spanned-a.bmp'"},
        {"a folder name with a blank and quotes",
         "Bilder 'neu'",
         {{"MAIN", {0, 0, 160, 54}, true}},
         "\"file://{dir}/Bilder%20'neu'/background-spanned-a.bmp\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WallpaperResult result =
            m_setter.Apply(Composed(m_folder.filePath(c.folder), c.monitors));
        EXPECT_EQ(result.error, QString());
        // Six steps are expected for each of these cases, whether there are one or two monitors.
        EXPECT_EQ(result.done.size(), 6);
        const QString uri = QString(c.uri).replace("{dir}", m_folder.path());
        EXPECT_EQ(Get("picture-uri"), uri);
        EXPECT_EQ(Get("picture-uri-dark"), uri);
        EXPECT_EQ(Get("picture-options"), "'spanned'");
    }
    // The values live in the throw-away profile, nowhere else.
    EXPECT_TRUE(QFileInfo(m_profile.ConfigHome() + "/glib-2.0/settings/keyfile").isFile());
}

TEST_F(GnomeWallpaperSetterTest, ClearEmptiesBothPictureKeys) {
    ASSERT_TRUE(
        m_setter.Apply(Composed(m_folder.path(), {{"MAIN", {0, 0, 160, 54}, true}})).Succeeded());
    // The key must hold something other than the empty default before Clear is checked, so the
    // test cannot pass just because nothing was ever set.
    ASSERT_NE(Get("picture-uri"), "''");

    const WallpaperResult result = m_setter.Clear();
    EXPECT_EQ(result.error, QString());
    EXPECT_EQ(Get("picture-uri"), "''");
    EXPECT_EQ(Get("picture-uri-dark"), "''");
}

TEST_F(GnomeWallpaperSetterTest, AValueGsettingsLosesIsAFailure) {
    // The memory backend forgets everything when gsettings ends, as the dconf backend does
    // without a session bus.
    ScopedEnvironment forgetful("GSETTINGS_BACKEND", QByteArray("memory"));
    // The inner variable overrides the fixture's keyfile setting for this test only, so each
    // gsettings run starts empty and the read-back after setting finds the default, which the
    // setter has to report as an error about picture-uri.
    const WallpaperResult result =
        m_setter.Apply(Composed(m_folder.path(), {{"MAIN", {0, 0, 160, 54}, true}}));
    EXPECT_FALSE(result.Succeeded());
    EXPECT_TRUE(result.error.contains("picture-uri reads back")) << result.error.toStdString();
}

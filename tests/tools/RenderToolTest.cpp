// tilevista-render started for real on a throw-away profile and offscreen monitors.
#include "TempProfile.h"

#include <QFile>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct RenderRun {
    int exitCode = -1;
    QString out, err;
};

// Two offscreen monitors side by side, one of them left of the virtual origin.
QString LeftMonitorLayout(const TempProfile& profile) {
    const QString path = profile.Root() + "/screens.json";
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"screens":[
        {"name":"R","x":0,"y":0,"width":1920,"height":1080,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1},
        {"name":"L","x":-1280,"y":0,"width":1280,"height":1024,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
    return path;
}

RenderRun Render(const TempProfile& profile, const QStringList& arguments,
                 const QString& screens = {}) {
    QProcess process;
    QProcessEnvironment environment = profile.Environment();
    environment.insert("QT_QPA_PLATFORM",
                       screens.isEmpty() ? "offscreen" : "offscreen:configfile=" + screens);
    process.setProcessEnvironment(environment);
    process.start(BuiltProgram("tilevista-render"), arguments);
    if (!process.waitForFinished(120000)) return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace

TEST(RenderTool, TheDemoIsComposedIntoTheWallpaperPicture) {
    TempProfile profile;
    const RenderRun run = Render(profile, {"--demo", "--cycles", "2"}, LeftMonitorLayout(profile));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString path = profile.DataFolder() + "background.bmp";
    EXPECT_TRUE(run.out.contains("picture: " + path)) << run.out.toStdString();
    for (const char* phase : {"refresh", "compose", "snapshot", "write"})
        EXPECT_TRUE(run.out.contains(phase)) << phase;

    const QImage picture(path);
    ASSERT_EQ(picture.size(), QSize(3200, 1080));
    // Qt's offscreen monitors make the leftmost one the primary: the demo's frames stand on it,
    // and its origin comes first; the other monitor has no frames and stays white.
    EXPECT_NE(picture.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(3195, 500), QColor(Qt::white));
}

TEST(RenderTool, BrightnessFromTheSettingsLiftsThePicture) {
    TempProfile profile;
    ASSERT_EQ(Render(profile, {"--demo"}).exitCode, 0);
    QProcess set;
    set.setProcessEnvironment(profile.Environment());
    set.start(BuiltProgram("tilevista-settings"),
              {"set", "DesktopBackground", "brightness", "--dword", "255"});
    ASSERT_TRUE(set.waitForFinished(10000));
    const QString output = profile.Root() + "/white.bmp";
    ASSERT_EQ(Render(profile, {"--output", output}).exitCode, 0);
    const QImage picture(output);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.pixelColor(10, 10), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(Qt::white));
}

TEST(RenderTool, NothingToComposeAndBadArgumentsAreSaidClearly) {
    TempProfile profile;
    const RenderRun empty = Render(profile, {});
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_TRUE(empty.err.contains("no frames")) << empty.err.toStdString();
    for (const QStringList& arguments : {QStringList{"--mode", "2"}, QStringList{"--cycles", "0"},
                                         QStringList{"--output"}, QStringList{"--frobnicate"}}) {
        const RenderRun bad = Render(profile, arguments);
        EXPECT_EQ(bad.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(bad.err.contains("Usage: tilevista-render"));
    }
}

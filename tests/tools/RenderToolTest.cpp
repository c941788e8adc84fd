// tilevista-render started for real on a throw-away profile and offscreen monitors.
#include "TempProfile.h"
#include "TestStore.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// exitCode starts at -1 so a run that times out, returned as a default RenderRun, fails any check
// for 0 and leaves out and err empty.
struct RenderRun {
    int exitCode = -1;
    QString out, err;
};

// Two offscreen monitors side by side, one of them left of the virtual origin.
QString LeftMonitorLayout(const TempProfile& profile) {
    const QString path = profile.Root() + "/screens.json";
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // Monitor R sits at the origin and L spans x from -1280 to -1; together the virtual desktop is
    // 1280 + 1920 = 3200 wide and, from the taller one, 1080 high.
    file.write(R"({"screens":[
        {"name":"R","x":0,"y":0,"width":1920,"height":1080,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1},
        {"name":"L","x":-1280,"y":0,"width":1280,"height":1024,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
    return path;
}

QString OneMonitor(const TempProfile& profile) {
    // A different file name from the two-monitor layout, so both can be written into one profile
    // without overwriting each other.
    const QString path = profile.Root() + "/one-screen.json";
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"screens":[{"name":"M","x":0,"y":0,"width":1280,"height":1024,)"
               R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
    return path;
}

RenderRun Render(const TempProfile& profile, const QStringList& arguments,
                 const QString& screens = {}) {
    QProcess process;
    QProcessEnvironment environment = profile.Environment();
    // With no layout file the offscreen platform starts with its own default screen.
    environment.insert("QT_QPA_PLATFORM",
                       screens.isEmpty() ? "offscreen" : "offscreen:configfile=" + screens);
    process.setProcessEnvironment(environment);
    process.start(BuiltProgram("tilevista-render"), arguments);
    // After 120 seconds without an exit the default RenderRun is returned, and its exit code of -1
    // makes the caller's check fail.
    if (!process.waitForFinished(120000)) return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace

TEST(RenderTool, TheDemoIsComposedIntoTheWallpaperPicture) {
    TempProfile profile;
    // Writing the layout first puts screens.json in the profile before the process starts and
    // reads it.
    const RenderRun run = Render(profile, {"--demo", "--cycles", "2"}, LeftMonitorLayout(profile));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString path = profile.DataFolder() + "background.bmp";
    EXPECT_TRUE(run.out.contains("picture: " + path)) << run.out.toStdString();
    for (const char* phase : {"refresh", "compose", "snapshot", "write"})
        EXPECT_TRUE(run.out.contains(phase)) << phase;

    const QImage picture(path);
    // 1280 + 1920 = 3200 by max(1024, 1080) = 1080, the whole virtual desktop in one picture.
    ASSERT_EQ(picture.size(), QSize(3200, 1080));
    // Qt's offscreen monitors make the leftmost one the primary: the demo's frames stand on it,
    // and its origin comes first; the other monitor has no frames and stays white.
    EXPECT_NE(picture.pixelColor(5, 5), QColor(Qt::white));
    // With L's origin first, x 3195 maps to 3195 - 1280 = 1915 on monitor R, near its right edge,
    // where no frame stands.
    EXPECT_EQ(picture.pixelColor(3195, 500), QColor(Qt::white));
}

TEST(RenderTool, BrightnessFromTheSettingsLiftsThePicture) {
    TempProfile profile;
    // The demo run leaves frames in the profile, so the later run without --demo has something to
    // compose; on an empty profile the render exits 1 with "no frames", as the next test checks.
    ASSERT_EQ(Render(profile, {"--demo"}).exitCode, 0);
    QProcess set;
    set.setProcessEnvironment(profile.Environment());
    // 255 is written as a dword under DesktopBackground, and the next render reads it from the
    // store.
    set.start(BuiltProgram("tilevista-settings"),
              {"set", "DesktopBackground", "brightness", "--dword", "255"});
    ASSERT_TRUE(set.waitForFinished(10000));
    const QString output = profile.Root() + "/white.bmp";
    ASSERT_EQ(Render(profile, {"--output", output}).exitCode, 0);
    const QImage picture(output);
    ASSERT_FALSE(picture.isNull());
    // Both a corner and the centre must be pure white, so the lift is checked across the picture
    // and not at one spot.
    EXPECT_EQ(picture.pixelColor(10, 10), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(Qt::white));
}

TEST(RenderTool, NothingToComposeAndBadArgumentsAreSaidClearly) {
    TempProfile profile;
    // An empty profile with no arguments is a failure to compose, exit code 1, kept apart from
    // argument errors.
    const RenderRun empty = Render(profile, {});
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_TRUE(empty.err.contains("no frames")) << empty.err.toStdString();
    // A bad mode, zero cycles, --output with no path and an unknown option must each give exit
    // code 2 and the usage text.
    for (const QStringList& arguments : {QStringList{"--mode", "2"}, QStringList{"--cycles", "0"},
                                         QStringList{"--output"}, QStringList{"--frobnicate"}}) {
        const RenderRun bad = Render(profile, arguments);
        EXPECT_EQ(bad.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(bad.err.contains("Usage: tilevista-render"));
    }
}

// Numbers no editor offers, as an import or an older version can leave them, in one frame: the
// composer reads them within the editors' ranges, so it neither runs out of memory nor spins,
// and the photos show.
TEST(RenderTool, OutOfRangeNumbersInTheStoreStillComposeVisiblePhotos) {
    TempProfile profile;
    const QString folder = profile.Root() + "/photos";
    ASSERT_TRUE(QDir().mkpath(folder));
    // Pure red, green and blue each lie far from the black frame background, so the tolerance
    // check below tells photo pixels apart from it.
    const QList<QColor> colours = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)};
    for (int i = 0; i < colours.size(); ++i) {
        QImage photo(240, 180, QImage::Format_RGB32);
        photo.fill(colours[i]);
        ASSERT_TRUE(photo.save(folder + QString("/%1.png").arg(i)));
    }
    const QString source = "{0FF00000-0000-4000-8000-000000000001}";
    const QString frame = "{0FF00000-0000-4000-8000-0000000000F1}";
    const QString subFrame = "{0FF00000-0000-4000-8000-0000000000A1}";
    TestStore::AddDataSource(source, ComputerPhotosSource);
    TestStore::AddPhotoFolder(source, "{0FF00000-0000-4000-8000-0000000000D1}", folder, false);
    TestStore::AddFrame(OutputMode::DesktopBackground, frame, true, {subFrame});
    TestStore::Write("DesktopBackground\\Frames\\" + frame,
                     {{"left", 0}, {"top", 0}, {"width", 1280}, {"height", 1024}});
    TestStore::Write("DesktopBackground\\Frames\\" + frame + "\\Background",
                     {{"type", 1}, {"backgroundColor", 0}});
    TestStore::AddSubFrame(subFrame, true, 3, source);
    // The largest int for numberOfPhotos and rotation, and 300 for opacity, lie outside what the
    // editors offer; the run must still end within the timeout and show the photos.
    TestStore::Write("SubFrames\\" + subFrame + "\\3\\GeneralPhotos",
                     {{"photoMode", 2},
                      {"borderColorEnabled", false},
                      {"numberOfPhotos", 2147483647},
                      {"rotation", 2147483647},
                      {"opacity", 300}});

    const QString output = profile.Root() + "/picture.bmp";
    const RenderRun run = Render(profile, {"--output", output}, OneMonitor(profile));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage picture(output);
    ASSERT_EQ(picture.size(), QSize(1280, 1024));
    // The frame's black background under many small turned photos in the photos' own colours.
    int photoPixels = 0;
    // Every fourth pixel in both directions gives 320 × 256 = 81920 samples. A sample counts when
    // each channel is within 7 of one photo colour.
    for (int y = 0; y < picture.height(); y += 4)
        for (int x = 0; x < picture.width(); x += 4) {
            const QColor colour = picture.pixelColor(x, y);
            for (const QColor& photo : colours)
                if (std::abs(colour.red() - photo.red()) < 8 &&
                    std::abs(colour.green() - photo.green()) < 8 &&
                    std::abs(colour.blue() - photo.blue()) < 8)
                    ++photoPixels;
        }
    const int sampled = (picture.width() / 4) * (picture.height() / 4);
    // More than a tenth of the samples, 8192 of 81920, must carry a photo colour, so a picture of
    // only the black background fails.
    EXPECT_GT(photoPixels, sampled / 10) << photoPixels << " of " << sampled;
}

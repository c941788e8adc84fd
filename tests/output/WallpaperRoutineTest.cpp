// The wallpaper routine with the GNOME setter and the real gsettings on the keyfile backend of a
// throw-away profile.
#include "WallpaperRoutine.h"

#include "ScopedEnvironment.h"
#include "TempProfile.h"
#include "wallpaper/GsettingsWallpaperSetter.h"
#include "wallpaper/SystemProcessRunner.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

QString PictureUri() {
    QProcess gsettings;
    gsettings.start("gsettings", {"get", "org.gnome.desktop.background", "picture-uri"});
    if (!gsettings.waitForFinished(10000) || gsettings.exitCode() != 0) return {};
    return QString::fromUtf8(gsettings.readAllStandardOutput()).trimmed();
}

// Reading the key proves that both the tool and the background schema are installed.
bool GsettingsReady() {
    return !QStandardPaths::findExecutable("gsettings").isEmpty() && !PictureUri().isEmpty();
}

// The composed virtual screen 3200 × 1080: a 1280-wide monitor left of the primary (red), the
// primary (blue).
WallpaperJob Job(const TempProfile& profile) {
    // The picture's red 1280 columns are the LEFT monitor and the blue rest is the primary; with
    // virtualTopLeft at -1280, the primary origin sits at picture column 1280.
    WallpaperJob job;
    job.picture = QImage(3200, 1080, QImage::Format_ARGB32_Premultiplied);
    job.picture.fill(Qt::blue);
    QPainter(&job.picture).fillRect(0, 0, 1280, 1080, Qt::red);
    job.path = profile.DataFolder() + "background.bmp";
    job.monitors = {{"LEFT", QRect(-1280, 0, 1280, 1024), false},
                    {"RIGHT", QRect(0, 0, 1920, 1080), true}};
    job.virtualTopLeft = QPoint(-1280, 0);
    return job;
}

class WallpaperRoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!GsettingsReady()) GTEST_SKIP() << "gsettings or its desktop schemas are missing";
    }
    TempProfile profile;
    // Members are built in order and destroyed in reverse, so the keyfile backend is set for the
    // whole test and restored afterwards.
    ScopedEnvironment backend{"GSETTINGS_BACKEND", QByteArray("keyfile")};
    // The setter runs the real gsettings through SystemProcessRunner.
    platform::GsettingsWallpaperSetter setter{std::make_shared<platform::SystemProcessRunner>(),
                                              platform::GnomeBackground};
};

}  // namespace

TEST_F(WallpaperRoutineTest, TheComposedPictureBecomesTheWallpaperWithThePrimaryOriginFirst) {
    const WallpaperJob job = Job(profile);
    const WallpaperOutcome outcome = ProduceWallpaper(job, setter);
    ASSERT_TRUE(outcome.written);
    EXPECT_TRUE(outcome.applied.Succeeded()) << outcome.applied.error.toStdString();
    const QImage written(job.path);
    ASSERT_EQ(written.size(), QSize(3200, 1080));
    // Column 1280 moves to 0, so (0,0) is blue; the red columns wrap to 1920–3199, so (3199, 500)
    // is red.
    EXPECT_EQ(written.pixelColor(0, 0), QColor(Qt::blue)) << "the primary's origin comes first";
    EXPECT_EQ(written.pixelColor(3199, 500), QColor(Qt::red)) << "the left monitor wraps round";
    // The stored URI, quotes included, must point into the profile's data folder.
    EXPECT_TRUE(
        PictureUri().startsWith("'file://" + QUrl::fromLocalFile(profile.DataFolder()).path()))
        << PictureUri().toStdString();
}

TEST_F(WallpaperRoutineTest, BrightnessLiftsTheWholePicture) {
    WallpaperJob job = Job(profile);
    // 255 drives every channel to its limit, so both the blue part and the wrapped red part read
    // white.
    job.brightness = 255;
    ASSERT_TRUE(ProduceWallpaper(job, setter).written);
    const QImage written(job.path);
    EXPECT_EQ(written.pixelColor(10, 10), QColor(Qt::white));
    EXPECT_EQ(written.pixelColor(3190, 10), QColor(Qt::white));
}

TEST_F(WallpaperRoutineTest, AFileThatCannotBeWrittenLeavesTheWallpaperAsItWas) {
    WallpaperJob job = Job(profile);
    ASSERT_TRUE(ProduceWallpaper(job, setter).written);
    const QString before = PictureUri();
    // A folder at the new path makes the write fail; the setter must then not be called, so
    // picture-uri keeps the value from the first run.
    ASSERT_TRUE(QDir().mkpath(profile.DataFolder() + "blocked.bmp"));  // a folder in its place
    job.path = profile.DataFolder() + "blocked.bmp";
    const WallpaperOutcome outcome = ProduceWallpaper(job, setter);
    EXPECT_FALSE(outcome.written);
    EXPECT_TRUE(outcome.applied.done.isEmpty()) << "the setter was not asked";
    EXPECT_EQ(PictureUri(), before);
}

TEST_F(WallpaperRoutineTest, ALogonPictureThatCannotBeWrittenDoesNotStopTheWallpaper) {
    WallpaperJob job = Job(profile);
    QTemporaryDir logon;
    // The logon folder exists but its default picture name is taken by a folder; the wallpaper
    // file and the setter still go ahead.
    ASSERT_TRUE(QDir(logon.path()).mkdir("backgroundDefault.jpg"));  // cannot be written
    job.logonFolder = logon.path();
    const WallpaperOutcome outcome = ProduceWallpaper(job, setter);
    EXPECT_EQ(outcome.logon.outcome, LogonBackgroundResult::Outcome::WriteFailed);
    EXPECT_TRUE(outcome.written);
    EXPECT_TRUE(outcome.applied.Succeeded());
}

// The logon picture is the primary monitor's part of the composed picture, wherever the primary
// lies in the virtual screen. The composed picture is red where the other monitor is and blue
// where the primary is.
TEST(WallpaperPicture, TheLogonPictureIsThePrimaryMonitorsPart) {
    // primaryPart is the primary rect moved by -virtualTopLeft, e.g. (0,0) − (−1280,0) gives
    // column 1280.
    const struct {
        const char* what;
        QPoint virtualTopLeft;
        platform::WallpaperMonitor other, primary;
        QSize picture;
        QRect primaryPart;  // in the picture
    } cases[] = {
        {"primary right of a monitor at the virtual origin",
         {0, 0},
         {"L", {0, 0, 1280, 1024}, false},
         {"P", {1280, 0, 1920, 1080}, true},
         {3200, 1080},
         {1280, 0, 1920, 1080}},
        {"primary at the origin, a monitor left of it",
         {-1280, 0},
         {"L", {-1280, 0, 1280, 1024}, false},
         {"P", {0, 0, 1920, 1080}, true},
         {3200, 1080},
         {1280, 0, 1920, 1080}},
        {"primary below a monitor",
         {0, 0},
         {"T", {0, 0, 1600, 900}, false},
         {"P", {0, 900, 1600, 900}, true},
         {1600, 1800},
         {0, 900, 1600, 900}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempProfile profile;
        QTemporaryDir logon;
        WallpaperJob job;
        job.picture = QImage(c.picture, QImage::Format_ARGB32_Premultiplied);
        job.picture.fill(Qt::red);
        QPainter(&job.picture).fillRect(c.primaryPart, Qt::blue);
        job.path = profile.DataFolder() + "background.bmp";
        job.monitors = {c.other, c.primary};
        job.virtualTopLeft = c.virtualTopLeft;
        job.logonFolder = logon.path();
        // Writes the files without a setter, so these cases need no gsettings.
        const WallpaperOutcome outcome = WriteWallpaperPicture(job);
        EXPECT_TRUE(outcome.written);
        ASSERT_EQ(outcome.logon.outcome, LogonBackgroundResult::Outcome::Written);
        const QImage written(logon.filePath("backgroundDefault.jpg"));
        ASSERT_EQ(written.size(), c.primary.rect.size());
        // Sampling four pixels in from the corners keeps JPEG edge bleeding out of the check; red
        // below 20 and blue above 235 allow for compression.
        for (const QPoint at : {QPoint(4, 4), QPoint(written.width() - 5, written.height() - 5)}) {
            const QColor colour = written.pixelColor(at);
            EXPECT_LT(colour.red(), 20) << at.x() << "," << at.y();
            EXPECT_GT(colour.blue(), 235) << at.x() << "," << at.y();
        }
    }
}

// Every pixel of the file is the composed picture's, the primary's origin first: written as
// composed when that origin is the picture's top-left, rearranged when it is not.
TEST(WallpaperPicture, TheFileHoldsEveryPixelOfTheComposedPictureFromThePrimarysOrigin) {
    const struct {
        const char* what;
        QPoint virtualTopLeft;
        platform::WallpaperMonitor other, primary;
        // The primary's position minus virtualTopLeft.
        QPoint origin;  // in the picture
    } cases[] = {
        {"primary at the virtual origin",
         {0, 0},
         {"R", {200, 0, 120, 90}, false},
         {"P", {0, 0, 200, 108}, true},
         {0, 0}},
        {"primary right of a monitor at the virtual origin",
         {0, 0},
         {"L", {0, 0, 120, 90}, false},
         {"P", {120, 0, 200, 108}, true},
         {120, 0}},
        {"primary at the origin, a monitor left of it",
         {-120, 0},
         {"L", {-120, 0, 120, 90}, false},
         {"P", {0, 0, 200, 108}, true},
         {120, 0}},
    };
    // Noise in every channel, opaque as a composed picture is.
    QImage picture(320, 108, QImage::Format_ARGB32_Premultiplied);
    QRandomGenerator noise(7);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, 0xFF000000u | (noise.generate() & 0xFFFFFFu));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempProfile profile;
        WallpaperJob job;
        job.picture = picture;
        job.path = profile.DataFolder() + "background.bmp";
        job.monitors = {c.other, c.primary};
        job.virtualTopLeft = c.virtualTopLeft;
        ASSERT_TRUE(WriteWallpaperPicture(job).written);
        const QImage written(job.path);
        ASSERT_EQ(written.size(), picture.size());
        int wrong = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                // Written pixel (x,y) must be the source pixel shifted by the origin and wrapped;
                // e.g. with origin (120,0) and width 320, written (200,y) comes from (0,y).
                const QPoint from((x + c.origin.x()) % picture.width(),
                                  (y + c.origin.y()) % picture.height());
                // Counts mismatches instead of failing per pixel, so a wrong layout gives one
                // total instead of thousands of messages.
                wrong += written.pixel(x, y) != picture.pixel(from);
            }
        EXPECT_EQ(wrong, 0);
    }
}

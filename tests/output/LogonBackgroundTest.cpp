/*
 * Checks WriteLogonBackground, which cuts the primary monitor's part out of a composed picture,
 * encodes it as JPEG below LogonPictureLimitBytes and writes it under every logon picture name in
 * a folder. Each test reads the files back and reads the switch value through TSafeRegistry inside
 * a throw-away TempProfile. The cases cover a plain picture, a noisy picture that needs a lower
 * quality, a missing folder or monitor, and a file that cannot be written.
 */
#include "JpegEncoder.h"
#include "LogonBackground.h"

#include "TSafeRegistry.h"
#include "TempProfile.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Outcome = LogonBackgroundResult::Outcome;

const QString SwitchKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Authentication\\LogonUI\\Background";

// A missing key or value reads as 0; the tests expect 1 after a write and 0 when nothing was
// written.
int SwitchValue() {
    TSafeRegistry key;
    return key.OpenKey(SwitchKey, false) ? key.IntegerOr("OEMBackground", 0) : 0;
}

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Fine noise that JPEG cannot shrink much: it takes several qualities to get below the limit.
QImage Busy(QSize size) {
    QImage image(size, QImage::Format_RGB888);
    // A fixed seed gives the same noise on every run, so the quality chosen does not change
    // between runs.
    QRandomGenerator random(7);
    for (int y = 0; y < size.height(); ++y) {
        uchar* row = image.scanLine(y);
        for (int i = 0; i < size.width() * 3; ++i) row[i] = uchar(random.bounded(256));
    }
    return image;
}

}  // namespace

TEST(LogonBackground, APlainPictureIsWrittenAtFullQualityUnderEveryName) {
    TempProfile profile;
    QTemporaryDir folder;
    QImage picture(3200, 1080, QImage::Format_RGB888);
    picture.fill(Qt::darkBlue);
    // A monitor left of the primary: the primary's part starts 1280 columns in.
    QPainter(&picture).fillRect(QRect(1280, 0, 1920, 1080), QColor(200, 40, 40));
    // The rect is the primary in monitor coordinates and the point is where it starts in the
    // picture, so the centre (960, 540) of the result lies in the red part.
    const LogonBackgroundResult result =
        WriteLogonBackground(picture, {folder.path(), QRect(0, 0, 1920, 1080), QPoint(1280, 0)});

    EXPECT_EQ(result.outcome, Outcome::Written);
    EXPECT_EQ(result.quality, 100);
    const QByteArray first = Bytes(folder.filePath("backgroundDefault.jpg"));
    ASSERT_FALSE(first.isEmpty());
    EXPECT_LT(first.size(), LogonPictureLimitBytes);
    // Thirteen files, and the loop below shows that each name in LogonPictureNames holds the same
    // bytes.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 13);
    for (const QString& name : LogonPictureNames()) EXPECT_EQ(Bytes(folder.filePath(name)), first);
    const QImage written = QImage::fromData(first, "JPEG");
    ASSERT_EQ(written.size(), QSize(1920, 1080));
    const QColor centre = written.pixelColor(960, 540);
    EXPECT_NEAR(centre.red(), 200, 4);
    EXPECT_NEAR(centre.blue(), 40, 4);
    EXPECT_EQ(SwitchValue(), 1);
}

TEST(LogonBackground, ABusyPictureTakesTheFirstQualityThatFits) {
    TempProfile profile;
    QTemporaryDir folder;
    const QImage picture = Busy({640, 480});
    const LogonBackgroundResult result =
        WriteLogonBackground(picture, {folder.path(), QRect(0, 0, 640, 480), QPoint(0, 0)});
    ASSERT_EQ(result.outcome, Outcome::Written);
    ASSERT_LT(result.quality, 100);
    // The test expects an even quality, and expects the next one up (two more) to be too big.
    // Together these show the writer took the highest quality on that even scale that fits.
    EXPECT_EQ(result.quality % 2, 0);
    const QByteArray written = Bytes(folder.filePath("backgroundDefault.jpg"));
    EXPECT_LT(written.size(), LogonPictureLimitBytes);
    EXPECT_EQ(written, *EncodeJpeg(picture, result.quality));
    EXPECT_GE(EncodeJpeg(picture, result.quality + 2)->size(), LogonPictureLimitBytes)
        << "a higher quality would have fitted";
}

TEST(LogonBackground, NothingHappensWithoutTheFolderOrTheMonitor) {
    TempProfile profile;
    QTemporaryDir folder;
    QImage picture(100, 100, QImage::Format_RGB888);
    picture.fill(Qt::white);
    EXPECT_EQ(
        WriteLogonBackground(picture, {folder.filePath("missing"), {0, 0, 100, 100}, {}}).outcome,
        Outcome::NoFolder);
    EXPECT_FALSE(QDir(folder.filePath("missing")).exists()) << "the folder is never created";
    // A monitor reaching past the 100-wide picture (50 + 100 > 100) and an empty monitor rect both
    // give NoMonitor.
    EXPECT_EQ(WriteLogonBackground(picture, {folder.path(), {50, 0, 100, 100}, {}}).outcome,
              Outcome::NoMonitor);
    EXPECT_EQ(WriteLogonBackground(picture, {folder.path(), {}, {}}).outcome, Outcome::NoMonitor);
    // Neither the missing folder nor the missing monitor leaves a file or sets the switch.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(SwitchValue(), 0);
}

TEST(LogonBackground, AFileThatCannotBeWrittenIsReported) {
    TempProfile profile;
    QTemporaryDir folder;
    // Only one picture name is blocked, and that is enough to report WriteFailed.
    ASSERT_TRUE(QDir(folder.path()).mkdir("background1024x768.jpg"));  // a folder in its place
    QImage picture(64, 64, QImage::Format_RGB888);
    picture.fill(Qt::gray);
    EXPECT_EQ(WriteLogonBackground(picture, {folder.path(), {0, 0, 64, 64}, {}}).outcome,
              Outcome::WriteFailed);
}

/*
 * Checks the files WallpaperPictureFiles derives from a composed background.bmp: a 24-bit crop for
 * each monitor and a spanned picture of the whole virtual screen. Composed writes the capture
 * rearranged for tiling from the primary monitor's origin and hands back the capture itself, so
 * each test can compare the derived files pixel by pixel with the matching part of it. The layouts
 * put the primary at the corner, right of or below another monitor, or inside a virtual screen
 * that reaches negative coordinates; the later tests cover file naming and inputs that cannot
 * become files.
 */
#include "wallpaper/WallpaperPictureFiles.h"

#include "BmpWriter.h"
#include "QtPrinters.h"
#include "TileRearrangement.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using platform::WallpaperFile;
using platform::WallpaperMonitor;
using platform::WallpaperPicture;
using platform::WallpaperPictureFiles;

namespace {

// The capture of the virtual screen, every pixel its own colour.
QImage Capture(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, qRgb(x & 255, y & 255, 77));
    return image;
}

QRect VirtualScreen(const QList<WallpaperMonitor>& monitors) {
    // The default QRect is null, so the union starts from the first monitor's rectangle.
    QRect all;
    for (const WallpaperMonitor& m : monitors) all |= m.rect;
    return all;
}

const WallpaperMonitor& Primary(const QList<WallpaperMonitor>& monitors) {
    for (const WallpaperMonitor& m : monitors)
        if (m.primary) return m;
    // With no monitor flagged primary the first one is used, so the list must not be empty.
    return monitors.first();
}

// background.bmp as the wallpaper routine writes it: the capture rearranged for tiling from
// the primary monitor's origin.
WallpaperPicture Composed(const QString& folder, const QList<WallpaperMonitor>& monitors,
                          QImage& capture) {
    const QRect screen = VirtualScreen(monitors);
    capture = Capture(screen.size());
    const QString path = folder + QStringLiteral("/background.bmp");
    EXPECT_TRUE(WriteBmp24(
        RearrangeForTiling(capture, Primary(monitors).rect.topLeft() - screen.topLeft()), path));
    return {path, monitors, screen.topLeft()};
}

QImage Read(const QString& path) {
    // Converting to RGB32 lets the 24-bit pixels of a BMP be compared with the RGB32 capture.
    return QImageReader(path).read().convertToFormat(QImage::Format_RGB32);
}

// How many pixels differ; -1 for pictures of different sizes.
int Differences(const QImage& picture, const QImage& expected) {
    if (picture.size() != expected.size()) return -1;
    int differences = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.pixel(x, y) & 0xffffff) != (expected.pixel(x, y) & 0xffffff))
                ++differences;
    return differences;
}

int BitsPerPixel(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    const QByteArray header = file.read(30);
    // The BMP bit count sits at offset 28, which is 14 bytes of file header plus 14 into the info
    // header; 0 means the file could not be opened or is shorter than 30 bytes.
    return header.size() == 30 ? qFromLittleEndian<quint16>(header.constData() + 28) : 0;
}

struct Layout {
    const char* what;
    QList<WallpaperMonitor> monitors;
};

const Layout Layouts[] = {
    {"a monitor left of the primary, root coordinates",
     {{"LEFT", {0, 0, 64, 48}, false}, {"RIGHT", {64, 0, 96, 54}, true}}},
    {"a monitor above the primary",
     {{"TOP", {0, 0, 80, 40}, false}, {"MAIN", {0, 40, 80, 50}, true}}},
    {"the primary at (0,0), another left and above it",
     {{"MAIN", {0, 0, 96, 54}, true}, {"OTHER", {-64, -10, 64, 48}, false}}},
    {"the primary at the top-left corner",
     {{"MAIN", {0, 0, 96, 54}, true}, {"SIDE", {96, 0, 64, 48}, false}}},
};

}  // namespace

TEST(WallpaperPictureFiles, EachCropIsThatMonitorsPartOfTheCapture) {
    for (const Layout& layout : Layouts) {
        SCOPED_TRACE(layout.what);
        QTemporaryDir folder;
        QImage capture;
        const WallpaperPicture picture = Composed(folder.path(), layout.monitors, capture);
        WallpaperPictureFiles files(picture);
        for (int i = 0; i < layout.monitors.size(); ++i) {
            const WallpaperMonitor& monitor = layout.monitors[i];
            SCOPED_TRACE(monitor.name.toStdString());
            const WallpaperFile crop = files.CropForMonitor(i);
            ASSERT_EQ(crop.error, QString());
            EXPECT_EQ(crop.path, folder.filePath("background-" + monitor.name + "-a.bmp"));
            EXPECT_EQ(BitsPerPixel(crop.path), 24);
            EXPECT_EQ(Differences(Read(crop.path),
                                  capture.copy(monitor.rect.translated(-picture.virtualTopLeft))),
                      0);
        }
    }
}

TEST(WallpaperPictureFiles, TheSpannedPictureIsTheCapture) {
    for (const Layout& layout : Layouts) {
        SCOPED_TRACE(layout.what);
        QTemporaryDir folder;
        QImage capture;
        const WallpaperPicture picture = Composed(folder.path(), layout.monitors, capture);
        const WallpaperFile spanned = WallpaperPictureFiles(picture).SpannedPicture();
        ASSERT_EQ(spanned.error, QString());
        // The spanned file matching the plain capture shows the tiling rearrangement was undone
        // for every layout.
        EXPECT_EQ(Differences(Read(spanned.path), capture), 0);
        // Also where the tiling starts at the virtual screen's corner: the desktop gets a copy,
        // the composed picture stays as it is.
        EXPECT_EQ(spanned.path, folder.filePath("background-spanned-a.bmp"));
        EXPECT_EQ(Differences(Read(picture.path),
                              RearrangeForTiling(capture, Primary(layout.monitors).rect.topLeft() -
                                                              picture.virtualTopLeft)),
                  0);
    }
}

TEST(WallpaperPictureFiles, CropNamesAreFileNamesOfTheirOwn) {
    struct Case {
        QStringList monitorNames;
        QStringList fileNames;
    };
    // Slashes and blanks become underscores. When names repeat, both monitors are named by index,
    // not only the second; an empty name gets the index while the other name is kept.
    const Case cases[] = {
        {{"HDMI-1", "eDP-1"}, {"background-HDMI-1-a.bmp", "background-eDP-1-a.bmp"}},
        {{"DP/2", "../x y"}, {"background-DP_2-a.bmp", "background-.._x_y-a.bmp"}},
        {{"A", "A"}, {"background-0-a.bmp", "background-1-a.bmp"}},
        {{"", "B"}, {"background-0-a.bmp", "background-B-a.bmp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.monitorNames.join(',').toStdString());
        QTemporaryDir folder;
        QImage capture;
        const WallpaperPicture picture = Composed(
            folder.path(),
            {{c.monitorNames[0], {0, 0, 8, 8}, true}, {c.monitorNames[1], {8, 0, 8, 8}, false}},
            capture);
        WallpaperPictureFiles files(picture);
        for (int i = 0; i < 2; ++i) {
            const WallpaperFile crop = files.CropForMonitor(i);
            ASSERT_EQ(crop.error, QString());
            EXPECT_EQ(crop.path, folder.filePath(c.fileNames[i]));
        }
    }
}

TEST(WallpaperPictureFiles, WhatCannotBeMadeIsAnError) {
    QTemporaryDir folder;
    QImage capture;
    WallpaperPicture picture = Composed(
        folder.path(), {{"MAIN", {0, 0, 16, 8}, true}, {"EMPTY", {16, 0, 0, 0}, false}}, capture);
    WallpaperPictureFiles files(picture);
    // Indices outside the two monitors and the zero-sized second monitor each give an error; none
    // of these asks for index 0, so no MAIN crop exists yet for the check at the end.
    EXPECT_NE(files.CropForMonitor(2).error, QString());
    EXPECT_NE(files.CropForMonitor(-1).error, QString());
    EXPECT_NE(files.CropForMonitor(1).error, QString());

    WallpaperPicture missing = picture;
    missing.path = folder.filePath("nothing.bmp");
    // The error names the missing source file, for a crop and for the spanned picture alike.
    EXPECT_TRUE(WallpaperPictureFiles(missing).CropForMonitor(0).error.contains("nothing.bmp"));
    EXPECT_TRUE(WallpaperPictureFiles(missing).SpannedPicture().error.contains("nothing.bmp"));

    WallpaperPicture garbage = picture;
    garbage.path = folder.filePath("garbage.bmp");
    QFile file(garbage.path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file starts with the BMP signature but holds no valid header, so only decoding can
    // reject it.
    file.write("BM not a bitmap");
    file.close();
    EXPECT_TRUE(WallpaperPictureFiles(garbage).CropForMonitor(0).error.contains("garbage.bmp"));
    // Failing to read the source leaves no crop file behind.
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("background-MAIN-a.bmp")));
}

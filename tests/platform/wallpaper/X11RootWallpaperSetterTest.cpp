// The X11 root window setter against a real X server: Xvfb with two monitors, the left one
// beside the primary, read back on connections of the test's own.
#include "wallpaper/X11RootWallpaperSetter.h"

#include "BmpWriter.h"
#include "QtPrinters.h"
#include "ScopedEnvironment.h"
#include "TileRearrangement.h"
#include "X11RootReader.h"
#include "XvfbServer.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::WallpaperMonitor;
using platform::WallpaperPicture;
using platform::WallpaperResult;
using platform::X11RootWallpaperSetter;

namespace {

// The size comes from the same LeftOfPrimary layout the server starts with, so the capture covers
// the root window pixel for pixel.
constexpr int ScreenWidth = LeftOfPrimary::Screen.width();
constexpr int ScreenHeight = LeftOfPrimary::Screen.height();
// The third field marks the primary monitor. Right takes the primary's rectangle, and its top-left
// is where the tiling rearrangement below starts.
const WallpaperMonitor Left{"LEFT", LeftOfPrimary::Left, false};
const WallpaperMonitor Right{"RIGHT", LeftOfPrimary::Primary, true};

// The capture of the virtual screen, every pixel its own colour; seed makes a second one.
QImage Capture(int seed) {
    QImage image(ScreenWidth, ScreenHeight, QImage::Format_RGB32);
    for (int y = 0; y < ScreenHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Red holds the low byte of x (shifted by seed), green the low byte of y, and blue the
        // high bits of both. This makes every pixel distinct on screens up to 4096 by 4096, so any
        // misplaced part shows up as mismatches. For example, at x=300, y=10 and seed 0 the pixel
        // is red 44, green 10, blue 16.
        for (int x = 0; x < ScreenWidth; ++x)
            line[x] = qRgb((x + seed) & 255, y & 255, ((x >> 8) << 4) | (y >> 8));
    }
    return image;
}

class X11RootWallpaperSetterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A machine without Xvfb skips these tests rather than failing them.
        if (!XvfbServer::Installed())
            GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs xvfb)";
        // Each test starts a new server, so a pixmap set by one test cannot show up in the next
        // test's property checks.
        m_server = XvfbServer::StartLeftOfPrimary();
        ASSERT_TRUE(m_server) << "Xvfb did not start with two monitors";
    }

    // background.bmp as the wallpaper routine writes it.
    WallpaperPicture Composed(const QImage& capture) {
        const QString path = m_folder.filePath("background.bmp");
        // The file holds the capture rearranged for tiling from the primary's top-left. The checks
        // then expect each monitor's rectangle on the root to show the capture as it was before
        // that rearrangement.
        EXPECT_TRUE(WriteBmp24(RearrangeForTiling(capture, Right.rect.topLeft()), path));
        return {path, {Left, Right}, {0, 0}};
    }

    std::unique_ptr<XvfbServer> m_server;
    QTemporaryDir m_folder;
};

}  // namespace

TEST_F(X11RootWallpaperSetterTest, EachMonitorShowsItsOwnPartAndTheOldPixmapIsFreed) {
    // The setter is given the server's display name directly instead of reading DISPLAY.
    X11RootWallpaperSetter setter(m_server->Display());
    const QImage first = Capture(0);
    const WallpaperResult applied = setter.Apply(Composed(first));
    ASSERT_EQ(applied.error, QString());
    // The first Apply reports a single done step, because there is no earlier pixmap to free.
    EXPECT_EQ(applied.done.size(), 1);

    X11Pixmap firstPixmap = 0;
    {
        X11RootReader reader(m_server->Display());
        ASSERT_TRUE(reader.IsOpen());
        EXPECT_EQ(reader.Mismatches(first, Left.rect), 0);
        EXPECT_EQ(reader.Mismatches(first, Right.rect), 0);
        // The properties are read through the test's own connection, and both must name the same
        // non-zero pixmap.
        firstPixmap = reader.Property("_XROOTPMAP_ID");
        EXPECT_NE(firstPixmap, X11Pixmap(0));
        EXPECT_EQ(reader.Property("ESETROOT_PMAP_ID"), firstPixmap);
        // It outlives the connection that made it.
        EXPECT_EQ(reader.PixmapSize(firstPixmap), QSize(ScreenWidth, ScreenHeight));
    }

    const QImage second = Capture(100);
    const WallpaperResult again = setter.Apply(Composed(second));
    ASSERT_EQ(again.error, QString());
    EXPECT_EQ(again.done.size(), 2);  // the old pixmap freed, the new one set
    X11RootReader reader(m_server->Display());
    EXPECT_EQ(reader.Mismatches(second, Left.rect), 0);
    EXPECT_EQ(reader.Mismatches(second, Right.rect), 0);
    const X11Pixmap secondPixmap = reader.Property("_XROOTPMAP_ID");
    EXPECT_NE(secondPixmap, X11Pixmap(0));
    EXPECT_NE(secondPixmap, firstPixmap);
    EXPECT_EQ(reader.Property("ESETROOT_PMAP_ID"), secondPixmap);
    // An empty size means the first pixmap no longer exists on the server.
    EXPECT_EQ(reader.PixmapSize(firstPixmap), QSize());
    EXPECT_EQ(reader.PixmapSize(secondPixmap), QSize(ScreenWidth, ScreenHeight));
}

TEST_F(X11RootWallpaperSetterTest, ClearLeavesABlackRootAndNoPixmap) {
    X11RootWallpaperSetter setter(m_server->Display());
    ASSERT_TRUE(setter.Apply(Composed(Capture(0))).Succeeded());
    X11Pixmap kept = 0;
    {
        X11RootReader reader(m_server->Display());
        kept = reader.Property("_XROOTPMAP_ID");
        ASSERT_NE(kept, X11Pixmap(0));
    }

    const WallpaperResult cleared = setter.Clear();
    EXPECT_EQ(cleared.error, QString());
    X11RootReader reader(m_server->Display());
    QImage black(ScreenWidth, ScreenHeight, QImage::Format_RGB32);
    black.fill(Qt::black);
    // Clear must leave every pixel of the whole virtual screen black, remove both properties and
    // free the pixmap that was set.
    EXPECT_EQ(reader.Mismatches(black, {0, 0, ScreenWidth, ScreenHeight}), 0);
    EXPECT_EQ(reader.Property("_XROOTPMAP_ID"), X11Pixmap(0));
    EXPECT_EQ(reader.Property("ESETROOT_PMAP_ID"), X11Pixmap(0));
    EXPECT_EQ(reader.PixmapSize(kept), QSize());
}

TEST_F(X11RootWallpaperSetterTest, WhatCannotBeDoneIsAnError) {
    {
        // With DISPLAY unset and no display name given, Apply must fail with exactly this message,
        // and Clear must fail too.
        ScopedEnvironment noDisplay("DISPLAY", std::nullopt);
        X11RootWallpaperSetter setter;
        const WallpaperResult applied = setter.Apply(Composed(Capture(0)));
        EXPECT_EQ(applied.error, "cannot open the X display (DISPLAY is not set)");
        EXPECT_FALSE(setter.Clear().Succeeded());
    }
    X11RootWallpaperSetter setter(m_server->Display());
    const WallpaperResult unreadable =
        setter.Apply({m_folder.filePath("missing.bmp"), {Left, Right}, {0, 0}});
    EXPECT_TRUE(unreadable.error.startsWith("cannot read the picture"))
        << unreadable.error.toStdString();
    X11RootReader reader(m_server->Display());
    EXPECT_EQ(reader.Property("_XROOTPMAP_ID"), X11Pixmap(0));
}

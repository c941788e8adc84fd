// The position and size buttons against two monitors side by side: a 1920x1080 one at the origin
// and a 1280x1024 one to its right.
#include "FrameGeometrySteps.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// These tests work MovedFrame and SizedFrame as pure functions over a frame rectangle and a
// monitor list. The frame is placed or sized on the monitor it overlaps most, or on the nearest
// one when it touches none. A frame 1800..2200 wide overlaps Left by 120 px and Right by 280 px,
// so it counts as on Right. Sizes step through eighths of that monitor, never below a smallest
// side, and an empty monitor list leaves the frame unchanged.
const QRect Left{0, 0, 1920, 1080};
const QRect Right{1920, 0, 1280, 1024};
const QList<QRect> Monitors{Left, Right};

struct MoveCase {
    const char* name;
    FrameMove move;
    QRect frame;
    QRect expected;
};

TEST(FrameGeometrySteps, PositionButtonsPlaceTheFrameOnItsMonitor) {
    // Worked values: centring 401x301 on Left gives (1920 - 401) / 2 = 759.5 and (1080 - 301) / 2
    // = 389.5, truncated to 759 and 389. Bottom right on Right gives 1920 + 1280 - 400 = 2800 and
    // 1024 - 300 = 724.
    const MoveCase cases[] = {
        {"top left", FrameMove::TopLeft, {300, 200, 400, 300}, {0, 0, 400, 300}},
        {"top keeps left", FrameMove::Top, {300, 200, 400, 300}, {300, 0, 400, 300}},
        {"centre truncates", FrameMove::Center, {0, 0, 401, 301}, {759, 389, 401, 301}},
        {"bottom right on the right monitor",
         FrameMove::BottomRight,
         {2000, 100, 400, 300},
         {2800, 724, 400, 300}},
        {"left keeps top", FrameMove::Left, {2500, 50, 400, 300}, {1920, 50, 400, 300}},
        {"mostly on the right monitor", FrameMove::Right, {1800, 0, 400, 300}, {2800, 0, 400, 300}},
        {"outside every monitor: the nearest",
         FrameMove::TopLeft,
         {-900, -700, 200, 200},
         {0, 0, 200, 200}},
    };
    for (const MoveCase& c : cases)
        EXPECT_EQ(MovedFrame(c.move, c.frame, Monitors), c.expected) << c.name;
}

struct SizeCase {
    const char* name;
    FrameSize size;
    QRect frame;
    QRect expected;
};

TEST(FrameGeometrySteps, SizeButtonsStepThroughEighthsOfTheMonitor) {
    // Worked values: 240 is one eighth of 1920, so two eighths give 480. Growing left from x 480
    // keeps the right edge at 720, so x becomes 240. At x 1700 a 480 width would end at 2180, past
    // 1920, so x goes back to 0. 1080 / 8 = 135 is below the smallest side, which gives 180.
    // Top-left moves from 240x270 to 480x405 with the bottom-right at 1200,810 kept, so the corner
    // is 720,405.
    const SizeCase cases[] = {
        {"one eighth wide grows to two",
         FrameSize::Right,
         {100, 100, 240, 300},
         {100, 100, 480, 300}},
        {"full width starts again at one eighth",
         FrameSize::Right,
         {0, 100, 1920, 300},
         {0, 100, 240, 300}},
        {"growing left keeps the right edge",
         FrameSize::Left,
         {480, 100, 240, 300},
         {240, 100, 480, 300}},
        {"growing left at the monitor's edge grows right",
         FrameSize::Left,
         {0, 100, 240, 300},
         {0, 100, 480, 300}},
        {"past the right edge goes back to the monitor's left",
         FrameSize::Right,
         {1700, 100, 240, 300},
         {0, 100, 480, 300}},
        {"an eighth of 1080 is below the smallest side",
         FrameSize::Bottom,
         {0, 0, 400, 1080},
         {0, 0, 400, 180}},
        {"both sides grow up and left",
         FrameSize::TopLeft,
         {960, 540, 240, 270},
         {720, 405, 480, 405}},
        {"full screen on the right monitor", FrameSize::FullScreen, {2000, 100, 400, 300}, Right},
        {"full screen of a frame across both: the one it overlaps most",
         FrameSize::FullScreen,
         {1800, 0, 400, 300},
         Right},
    };
    for (const SizeCase& c : cases)
        EXPECT_EQ(SizedFrame(c.size, c.frame, Monitors), c.expected) << c.name;
}

TEST(FrameGeometrySteps, WithoutMonitorsTheFrameStays) {
    const QRect frame{10, 20, 300, 400};
    // With no monitors there is nothing to place against, so the input comes back unchanged.
    EXPECT_EQ(MovedFrame(FrameMove::Center, frame, {}), frame);
    EXPECT_EQ(SizedFrame(FrameSize::FullScreen, frame, {}), frame);
}

}  // namespace

/*
 * Checks the pure geometry of placing frames. DraggedRect applies a mouse delta to the edges in an
 * edge mask, and AllEdges makes it a move. SnappedRect pulls the moving edges onto the nearest
 * target edge within a distance. ClampedFrame fits a rectangle before it is stored. None of them
 * lets a side fall below 180.
 */
#include "PlacementGeometry.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

TEST(PlacementGeometry, ADragTakesItsEdgesAlongAndKeepsTheSmallestSize) {
    const QRect start(100, 100, 400, 300);
    struct Case {
        const char* what;
        int edges;
        QPoint delta;
        QRect expected;
    };
    // A right-edge drag ignores the vertical delta. A left edge dragged 300 right would leave 100,
    // so it stops at 320 and the right edge stays at 500. A bottom dragged above the top leaves a
    // height of 180.
    const Case cases[] = {
        {"move", AllEdges, {-30, 12}, {70, 112, 400, 300}},
        {"right edge", RightEdge, {50, 99}, {100, 100, 450, 300}},
        {"top-left corner", LeftEdge | TopEdge, {-10, -20}, {90, 80, 410, 320}},
        {"left edge past the minimum keeps the right edge",
         LeftEdge,
         {300, 0},
         {320, 100, 180, 300}},
        {"bottom edge past the top", BottomEdge, {0, -500}, {100, 100, 400, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DraggedRect(start, c.edges, c.delta), c.expected);
    }
}

TEST(PlacementGeometry, MovingEdgesSnapToTheNearestTargetEdgeWithinTheDistance) {
    const QList<QRect> targets = {QRect(0, 0, 1280, 1024), QRect(1280, 0, 1920, 1080),
                                  QRect(600, 600, 200, 200)};
    struct Case {
        const char* what;
        QRect rect;
        int edges;
        QRect expected;
    };
    // With distance 10, the right edge 1275 meets 1280. Left 806 meets the small target's right at
    // 800, and bottom 595 meets its top at 600. A left edge 20 away stays. The resize keeps left
    // at 5 although 0 is near.
    const Case cases[] = {
        {"left onto the monitor's left", {5, 300, 200, 200}, AllEdges, {0, 300, 200, 200}},
        {"right onto the next monitor's left",
         {1075, 300, 200, 200},
         AllEdges,
         {1080, 300, 200, 200}},
        {"bottom onto a frame's top, left onto its right",
         {806, 395, 200, 200},
         AllEdges,
         {800, 400, 200, 200}},
        {"too far: stays", {20, 300, 200, 200}, AllEdges, {20, 300, 200, 200}},
        {"a resize moves only its own edge", {5, 300, 1270, 200}, RightEdge, {5, 300, 1275, 200}},
        {"a resize never snaps below the minimum",
         {1000, 300, 185, 200},
         LeftEdge,
         {1000, 300, 185, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SnappedRect(c.rect, c.edges, targets, 10), c.expected);
    }
}

TEST(PlacementGeometry, AStoredFrameIsOnOrRightOfAndBelowTheDesktopAndAtLeast180) {
    const QRect desktop(-1280, -100, 3200, 1180);
    struct Case {
        const char* what;
        QRect rect;
        int edges;
        QRect expected;
    };
    // The desktop starts at (-1280, -100). A move keeps its size. A left-edge resize keeps the
    // right edge at -900, so the width becomes 380. A top resize keeps the bottom at 150. Sides
    // past 32767 are cut to 32767.
    const Case cases[] = {
        {"inside", {-100, 50, 300, 300}, AllEdges, {-100, 50, 300, 300}},
        {"moved past the left and top", {-2000, -500, 300, 300}, AllEdges, {-1280, -100, 300, 300}},
        {"too small", {0, 0, 20, 179}, AllEdges, {0, 0, 180, 180}},
        {"sized past the left edge keeps its right edge",
         {-1300, 0, 400, 300},
         LeftEdge,
         {-1280, 0, 380, 300}},
        {"sized past the top edge keeps its bottom edge",
         {0, -150, 400, 300},
         TopEdge | RightEdge,
         {0, -100, 400, 250}},
        {"beyond what a display counts", {40000, 0, 50000, 300}, AllEdges, {32767, 0, 32767, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ClampedFrame(c.rect, desktop, c.edges), c.expected);
    }
}

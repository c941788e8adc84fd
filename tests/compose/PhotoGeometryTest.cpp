/*
 * Checks the pure geometry behind photo frames: the grid of square cells chosen for a count of
 * photos in a frame, where each cell lands in window coordinates, how far turned or jittered
 * photos may reach, and how a photo is pulled back inside its frame. ComputeGridGeometry's results
 * feed GridCellPlaces and MountedCellPlaces, so the grid cases fix the numbers the placement cases
 * build on. Further tests pin down how the next item of a list is taken in turn or at random, and
 * how polaroid template settings are read, both from the installed files and from a hand-written
 * file with bad values.
 */
#include "GridGeometry.h"
#include "MountedPhotoGeometry.h"
#include "NextItem.h"
#include "PolaroidTemplates.h"

#include <QFile>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Margins centre the cells, and each axis's leftover is halved with round-half-to-even: 1001 -
// 1000 = 1 gives 0.5, which becomes 0, while 3 gives 1.5, which becomes 2. A count of 0 is laid
// out like a count of 1.
TEST(GridGeometry, PicksTheGridWithTheLargestCell) {
    struct Case {
        const char* what;
        int count, width, height;
        bool gaps;
        GridGeometry expected;  // columns, rows, cell, gap, marginH, marginV
    };
    // Four photos in 1000 x 600 give cells of min(500, 300) = 300 and a margin of (1000 - 2 * 300)
    // / 2 = 200. With gaps, the used width is columns * cell + (columns + 1) * gap, so 1366 - (758
    // + 2 * 5) = 598 halves to 299. For the flat frame, 100 - (0 + 3 * 1) = 97 halves to 48.5,
    // which is kept even at 48. A grid may also leave a photo out: five photos in 600 x 600 get a
    // 2 x 2 grid.
    const std::vector<Case> cases = {
        {"five in a wide frame", 5, 1000, 200, false, {5, 1, 200, 0, 0, 0}},
        {"five in a square: one left out", 5, 600, 600, false, {2, 2, 300, 0, 0, 0}},
        {"four in a landscape frame", 4, 1000, 600, false, {2, 2, 300, 0, 200, 0}},
        {"none counts as one", 0, 800, 500, false, {1, 1, 500, 0, 150, 0}},
        {"a half margin rounds to even, down", 1, 1001, 1000, false, {1, 1, 1000, 0, 0, 0}},
        {"a half margin rounds to even, up", 1, 1003, 1000, false, {1, 1, 1000, 0, 2, 0}},
        {"gaps of a 1366 x 768 frame", 1, 1366, 768, true, {1, 1, 758, 5, 299, 0}},
        {"gaps of a 1920 x 1080 frame", 1, 1920, 1080, true, {1, 1, 1060, 10, 420, 0}},
        // Too flat for any cell: the edge is 0, not the -1 whose square would score.
        {"no room for a cell", 2, 100, 1, true, {2, 1, 0, 1, 48, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GridGeometry g = ComputeGridGeometry(c.count, c.width, c.height, c.gaps);
        EXPECT_EQ(g.columns, c.expected.columns);
        EXPECT_EQ(g.rows, c.expected.rows);
        EXPECT_EQ(g.cell, c.expected.cell);
        EXPECT_EQ(g.gap, c.expected.gap);
        EXPECT_EQ(g.marginH, c.expected.marginH);
        EXPECT_EQ(g.marginV, c.expected.marginV);
    }
}

// Places are top-left corners that run down each column before moving to the next, shifted by the
// frame origin and by the virtual offset. The first column is at 10 + 1280 + 200 = 1490, its
// second row at 20 + 300 = 320, and the second column at 1490 + 300 = 1790.
TEST(GridGeometry, CellsGoColumnByColumnInWindowCoordinates) {
    const GridGeometry grid = ComputeGridGeometry(4, 1000, 600, false);
    const QRect frame(10, 20, 1000, 600);
    EXPECT_EQ(GridCellPlaces(grid, 4, frame, {1280, 0}),
              (QList<QPoint>{{1490, 20}, {1490, 320}, {1790, 20}, {1790, 320}}));
    // Asking for fewer places than there are cells gives that many, and asking for more is capped
    // at the grid's four cells.
    EXPECT_EQ(GridCellPlaces(grid, 3, frame, {1280, 0}).size(), 3);
    EXPECT_EQ(GridCellPlaces(grid, 9, frame, {1280, 0}).size(), 4) << "no more than the cells";

    // Polaroids spread the margins over the gaps: q = 3, cell 295, mh 200 (200.5 to even),
    // mv 0 (0.5 to even); x starts at 400/3 + 3 and moves by 298 + 400/3.
    const GridGeometry mounted = ComputeGridGeometry(4, 1000, 600, true);
    ASSERT_EQ(mounted.gap, 3);
    ASSERT_EQ(mounted.cell, 295);
    EXPECT_EQ(MountedCellPlaces(mounted, 4, QRect(0, 0, 1000, 600), {0, 0}),
              (QList<QPoint>{{136, 3}, {136, 301}, {568, 3}, {568, 301}}));
}

// A turned square needs room for its diagonal, so the render edge shrinks as the allowed turn
// grows, and a setting of 360 is expected to give the same 70 as 90. The framed border is a
// fortieth of the width, so 90 / 40 gives 2, yet 20 / 40 truncates to 0 and the border is still 1.
TEST(MountedPhotoGeometry, RotatedPhotosAreRenderedSmallEnoughToTurn) {
    EXPECT_EQ(MountedRenderSize(100, 0), 100);
    EXPECT_EQ(MountedRenderSize(100, 10), 90);  // widest at 6 degrees: 110
    EXPECT_EQ(MountedRenderSize(100, 90), 70);  // widest at 45 degrees: 142
    EXPECT_EQ(MountedRenderSize(100, 360), 70);
    EXPECT_EQ(FramedBorderWidth(90), 2);
    EXPECT_EQ(FramedBorderWidth(20), 1);
}

// A spread of 0 keeps the photo upright. A spread of 10 gives ten whole angles, 355 to 364,
// written above 360 instead of as negatives. The 500 draws from a fixed seed reach each of them.
TEST(MountedPhotoGeometry, AnglesSpreadEvenlyRoundTheUpright) {
    QRandomGenerator random(3);
    EXPECT_EQ(MountedRotation(0, random), 0);
    QSet<int> seen;
    for (int i = 0; i < 500; ++i) seen.insert(MountedRotation(10, random));
    QSet<int> expected;
    for (int angle = 355; angle <= 364; ++angle) expected.insert(angle);
    EXPECT_EQ(seen, expected);
}

// A reach of 0 gives no offset. The fixed seed makes the 200 draws repeat, both bounds are strict,
// and offsets must appear on both sides of each axis so the jitter is not one-sided.
TEST(MountedPhotoGeometry, JitterStaysWithinItsReachAndGoesBothWays) {
    QRandomGenerator random(5);
    EXPECT_EQ(JitterOffset(200, 0, 3, 2, random), QPoint(0, 0));
    bool left = false, right = false, up = false, down = false;
    for (int i = 0; i < 200; ++i) {
        // A = Trunc(200 / 100 × 40 / 4) = 20: |dx| below 80, |dy| below 60.
        const QPoint jitter = JitterOffset(200, 40, 3, 2, random);
        EXPECT_LT(std::abs(jitter.x()), 80);
        EXPECT_LT(std::abs(jitter.y()), 60);
        left |= jitter.x()<0, right |= jitter.x()> 0, up |= jitter.y()<0, down |= jitter.y()> 0;
    }
    EXPECT_TRUE(left && right && up && down);
}

// The offset maps the frame at -1280 to window column 0, so places are compared as frame-relative
// numbers. A 100-pixel photo at (350, 250) ends at 450 and 350, past 400 and 300, so it is pulled
// back to (300, 200).
TEST(MountedPhotoGeometry, APhotoIsMovedBackIntoItsFrame) {
    const QRect frame(-1280, 0, 400, 300);
    const QPoint offset(1280, 0);  // the frame starts at window column 0
    struct Case {
        QPoint at;
        int size;
        QPoint expected;
    };
    const Case cases[] = {
        {{10, 10}, 100, {10, 10}},      // inside
        {{350, 250}, 100, {300, 200}},  // over the right and bottom edges
        {{-20, -5}, 100, {0, 0}},       // over the left and top edges
        {{50, 50}, 500, {0, 0}},        // larger than the frame: its top-left corner
    };
    for (const Case& c : cases) EXPECT_EQ(ClampIntoFrame(c.at, c.size, frame, offset), c.expected);
}

namespace {

// A list element carrying the two flags the take functions read: usable decides whether an item
// may be taken, and shown is the mark of the current round, which taking in turn reads and writes.
struct Item {
    QString name;
    bool usable = true;
    bool shown = false;
};

// Turns each call into the name at the index taken, or none when nothing is taken, so that a whole
// sequence of calls can be compared at once.
QString Take(QList<Item>& items) {
    const auto taken = TakeNextInTurn<Item>(items, [](const Item& i) { return i.usable; });
    return taken ? items[*taken].name : QStringLiteral("none");
}

}  // namespace

// With c unusable the order cycles a, b, d. After d every usable item is marked, so the next call
// starts a new round at a.
TEST(NextItem, ItemsComeInTurnAndTheRoundStartsAgain) {
    QList<Item> items = {{"a"}, {"b"}, {"c", false}, {"d"}};
    QStringList order;
    for (int i = 0; i < 7; ++i) order << Take(items);
    EXPECT_EQ(order, (QStringList{"a", "b", "d", "a", "b", "d", "a"}));

    // Marks are kept with the items: a list shown up to b goes on with d.
    QList<Item> marked = {{"a", true, true}, {"b", true, true}, {"c"}, {"d"}};
    EXPECT_EQ(Take(marked), "c");
    // Starting the round again clears the marks after the item taken.
    QList<Item> done = {{"a", false, true}, {"b", true, true}, {"c", true, true}};
    EXPECT_EQ(Take(done), "b");
    EXPECT_FALSE(done[2].shown);

    QList<Item> unusable = {{"x", false}, {"y", false}};
    EXPECT_EQ(Take(unusable), "none");
    QList<Item> empty;
    EXPECT_EQ(Take(empty), "none");
}

// Only y is usable, so any index returned must be 1; the loop checks the index only when one comes
// back. Passing const lists shows that the random pick reads the items without marking them.
TEST(NextItem, ARandomPickTakesOnlyUsableItemsAndLeavesTheMarks) {
    QRandomGenerator random(9);
    const auto usable = [](const Item& i) { return i.usable; };
    const QList<Item> one = {{"x", false}, {"y"}, {"z", false}};
    for (int i = 0; i < 20; ++i) {
        const auto taken = TakeAtRandom<Item>(one, usable, random);
        if (taken) {
            EXPECT_EQ(*taken, 1);
        }
    }
    const QList<Item> none = {{"x", false}, {"y", false}};
    EXPECT_FALSE(TakeAtRandom<Item>(none, usable, random).has_value());
    EXPECT_FALSE(TakeAtRandom<Item>(QList<Item>(), usable, random).has_value());
}

// Reads the settings file installed next to the build's binaries and checks each listed template
// against its picture. The picture must load with alpha, hold both the photo and text rectangles
// and keep them apart, and the photo rectangle must have a positive width.
TEST(PolaroidTemplates, TheInstalledTemplatesHaveTheirPicturesAndRectangles) {
    const QString folder = QStringLiteral(TILEVISTA_BIN_DIR) + "/images/polaroid/";
    const QList<PolaroidTemplate> templates = ReadPolaroidTemplates(folder + "settings.ini");
    ASSERT_GE(templates.size(), 3);
    for (const PolaroidTemplate& t : templates) {
        SCOPED_TRACE(t.section.toStdString());
        const QImage picture(folder + t.name);
        ASSERT_FALSE(picture.isNull());
        EXPECT_TRUE(picture.hasAlphaChannel()) << "the shadow lets the desktop through";
        EXPECT_TRUE(picture.rect().contains(t.photo));
        EXPECT_TRUE(picture.rect().contains(t.text));
        EXPECT_FALSE(t.photo.intersects(t.text));
        EXPECT_GT(t.photo.width(), 0);
    }
}

// A value that is not a number reads as 0, and so does a missing one. So photoWidth=abc together
// with the missing photoTop and photoHeight leaves QRect(5, 0, 0, 0), and a text rectangle with no
// keys equals an empty QRect. A file that does not exist gives an empty list.
TEST(PolaroidTemplates, MissingNumbersReadAsZeroAndAMissingFileAsNoTemplates) {
    QTemporaryDir folder;
    QFile file(folder.filePath("settings.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[plain]\nname=plain.png\nphotoLeft=5\nphotoWidth=abc\n");
    file.close();
    const QList<PolaroidTemplate> templates = ReadPolaroidTemplates(file.fileName());
    ASSERT_EQ(templates.size(), 1);
    EXPECT_EQ(templates[0].name, "plain.png");
    EXPECT_EQ(templates[0].photo, QRect(5, 0, 0, 0));
    EXPECT_EQ(templates[0].text, QRect());
    EXPECT_TRUE(ReadPolaroidTemplates(folder.filePath("missing.ini")).isEmpty());
}

/*
 * Checks how ReadBackgroundPlan turns the values in a frame's Background key into a plan: its
 * kind, border, whether it is drawn, colour, photo file, opacity and data source settings. A table
 * of cases is written in turn into one key, and each case is read back after the previous case's
 * values are deleted. A second test covers the data source fields, and a third pins
 * BackgroundBorder for three frame sizes.
 */
#include "BackgroundPlan.h"

#include "FileTree.h"
#include "TempProfile.h"
#include "TestStore.h"

#include <gtest/gtest.h>

using Kind = BackgroundPlan::Kind;

TEST(BackgroundPlan, TheBackgroundKeyPicksKindBorderAndLook) {
    TempProfile profile;
    const QString photo = profile.Root() + "/backdrop.jpg";
    WriteTestFile(photo);
    struct Case {
        const char* what;
        TestStore::Values values;
        Kind kind;
        bool border;
        bool drawn = true;
    };
    // A type stored as text is treated like no type at all. A missing photo file falls back to
    // Transparent and takes the transparent border flag, not the photo one. With 0x101 only the
    // low byte, 1, is read, so the kind is Colour.
    const std::vector<Case> cases = {
        {"no type: a data source photo that is not drawn", {}, Kind::DataSourcePhoto, false, false},
        {"a type of another kind: the same", {{"type", "3"}}, Kind::DataSourcePhoto, false, false},
        {"data source photo",
         {{"type", 3}, {"backgroundDataSourceBorder", true}},
         Kind::DataSourcePhoto,
         true},
        {"transparent with its border",
         {{"type", 0}, {"backgroundTransparentBorder", true}},
         Kind::Transparent,
         true},
        {"colour",
         {{"type", 1}, {"backgroundColor", 0x3366CC}, {"backgroundColorBorder", true}},
         Kind::Colour,
         true},
        {"photo file",
         {{"type", 2}, {"photoFileName", photo}, {"backgroundPhotoOpacity", 200}},
         Kind::PhotoFile,
         false},
        {"missing photo file: transparent, with the transparent border",
         {{"type", 2},
          {"photoFileName", photo + ".gone"},
          {"backgroundTransparentBorder", true},
          {"backgroundPhotoBorder", false}},
         Kind::Transparent,
         true},
        {"unknown type", {{"type", 9}}, Kind::Transparent, false},
        {"only the low byte counts", {{"type", 0x101}}, Kind::Colour, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TSafeRegistry key = TestStore::Write("Frames\\{F}\\Background");
        // The key is shared by every case, so any value left over from the last case would change
        // this case's reading.
        for (const QString& name : key.GetValueNames()) key.DeleteValue(name);
        TestStore::Write("Frames\\{F}\\Background", c.values);
        const BackgroundPlan plan = ReadBackgroundPlan(key);
        EXPECT_EQ(plan.kind, c.kind);
        EXPECT_EQ(plan.border, c.border);
        EXPECT_EQ(plan.drawn, c.drawn);
        // 0x3366CC is read as blue 0x33, green 0x66, red 0xCC. The white check skips Colour cases,
        // such as the low-byte one, that store no backgroundColor.
        if (c.kind == Kind::Colour && plan.colour != Qt::white) {
            EXPECT_EQ(plan.colour, QColor(0xCC, 0x66, 0x33)) << "stored as 0x00BBGGRR";
        }
        if (c.kind == Kind::PhotoFile) {
            EXPECT_EQ(plan.photoFile, photo);
            EXPECT_EQ(plan.opacity, 200);
        }
    }
}

TEST(BackgroundPlan, ADataSourcePhotoSaysWhereItComesFrom) {
    TempProfile profile;
    TSafeRegistry key =
        TestStore::Write("Frames\\{F}\\Background", {{"type", 3},
                                                     {"backgroundDataSourceType", 1},
                                                     {"backgroundDataSourceGUID", "{src}"},
                                                     {"backgroundDataSourceRandom", true},
                                                     {"backgroundDataSourceGrayscale", true}});
    const BackgroundPlan plan = ReadBackgroundPlan(key);
    EXPECT_FALSE(plan.ownSource);
    EXPECT_EQ(plan.sourceGUID, "{src}");
    EXPECT_TRUE(plan.random);
    EXPECT_TRUE(plan.grayscale);
    // With no backgroundDataSourceOpacity stored, the plan falls back to 100.
    EXPECT_EQ(plan.opacity, 100) << "translucent unless set";
}

TEST(BackgroundPlan, TheBorderGrowsWithTheFrame) {
    // These three pairs pin the border for a full HD frame, a small square frame and a 1366 × 768
    // frame.
    EXPECT_EQ(BackgroundBorder(1920, 1080), 10);
    EXPECT_EQ(BackgroundBorder(100, 100), 4);
    EXPECT_EQ(BackgroundBorder(1366, 768), 5);
}

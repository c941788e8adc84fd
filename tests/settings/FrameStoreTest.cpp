/*
 * Exercises FrameStore against a settings store set up by TempProfile for each test. TestStore
 * helpers write frames and subframes directly, and KeyExists checks what remains. Frames live
 * under an output's Frames key and list subframe ids, while subframes live under SubFrames. The
 * tests cover counting, deleting with or without subframes, the data sources in use, the users of
 * a source, mapping a key path to its output, and writing a frame's rectangle, and check that a
 * bad or empty name never acts on the key above it.
 */
#include "FrameStore.h"
#include "TempProfile.h"
#include "TestStore.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using TestStore::AddFrame;
using TestStore::AddSubFrame;
using TestStore::KeyExists;

TEST(FrameStore, CountsTheFramesOfEachOutput) {
    TempProfile profile;
    FrameStore store;
    EXPECT_EQ(store.CountFrames(OutputMode::DesktopBackground, false), 0);
    AddFrame(OutputMode::DesktopBackground, "{A}", true);
    AddFrame(OutputMode::DesktopBackground, "{B}", false);
    AddFrame(OutputMode::DesktopBackground, "{C}", std::nullopt);  // a missing flag counts as off
    AddFrame(OutputMode::ScreenSaver, "{D}", true);
    AddFrame(OutputMode::Logon, "{E}", true);
    // Not an integer: does not enable the frame.
    TestStore::Write("DesktopBackground\\Frames\\{F}", {{"enabled", "1"}});

    // {A}, {B}, {C} and {F} make four. With true only enabled frames count, and {A} is the only
    // one with a non-zero integer flag.
    EXPECT_EQ(store.CountFrames(OutputMode::DesktopBackground, false), 4);
    EXPECT_EQ(store.CountFrames(OutputMode::DesktopBackground, true), 1);
    EXPECT_EQ(store.CountFrames(OutputMode::ScreenSaver, true), 1);
    EXPECT_EQ(store.CountFrames(OutputMode::Logon, true), 1);
    // An output outside the known ones counts nothing.
    EXPECT_EQ(store.CountFrames(OutputMode(7), false), 0);
}

TEST(FrameStore, DeletingAFrameTakesItsSubFramesWhenAsked) {
    TempProfile profile;
    FrameStore store;
    for (const char* id : {"{S1}", "{S2}", "{S3}", "{S4}"}) AddSubFrame(id, true, 1);
    // The id {MISSING} names no subframe; deletion passes over it.
    AddFrame(OutputMode::DesktopBackground, "{A}", true, {"{S1}", "{S2}", "{MISSING}"});
    AddFrame(OutputMode::ScreenSaver, "{B}", true, {"{S3}"});

    // With true the listed subframes go too, but the Frames key above the frame stays.
    EXPECT_TRUE(store.DeleteFrame(OutputMode::DesktopBackground, "{A}", true));
    EXPECT_FALSE(KeyExists("DesktopBackground\\Frames\\{A}"));
    EXPECT_FALSE(KeyExists("SubFrames\\{S1}"));
    EXPECT_FALSE(KeyExists("SubFrames\\{S2}"));
    EXPECT_TRUE(KeyExists("DesktopBackground\\Frames"));

    // With false the subframes survive; a repeated delete and an unknown output both report false.
    EXPECT_TRUE(store.DeleteFrame(OutputMode::ScreenSaver, "{B}", false));
    EXPECT_TRUE(KeyExists("SubFrames\\{S3}"));
    EXPECT_FALSE(store.DeleteFrame(OutputMode::ScreenSaver, "{B}", false));  // already gone
    EXPECT_FALSE(store.DeleteFrame(OutputMode(5), "{B}", false));            // no such output

    // DeleteSubFrame reports false once the subframe is gone and for an empty id, and it never
    // removes the SubFrames key.
    EXPECT_TRUE(store.DeleteSubFrame("{S4}"));
    EXPECT_FALSE(store.DeleteSubFrame("{S4}"));
    EXPECT_FALSE(store.DeleteSubFrame(""));
    EXPECT_TRUE(KeyExists("SubFrames"));
}

// A name that is empty or made of backslashes once named the key above it: deleting such a frame
// or subframe took every frame or subframe with it.
TEST(FrameStore, ABadNameNeverReachesTheKeyAboveIt) {
    TempProfile profile;
    FrameStore store;
    AddSubFrame("{S1}", true, 1, "{src}");
    AddFrame(OutputMode::DesktopBackground, "{A}", true, {"{S1}"});
    // Besides {S1}, which {A} also lists, {B} lists bad ids: two backslashes, one backslash, and
    // one that reaches below {S1}.
    AddFrame(OutputMode::DesktopBackground, "{B}", true, {"\\\\", "\\", "{S1}\\1", "{S1}"});
    // A key whose own name holds a backslash, as only a hand-edited store can have it.
    platform::SettingsDatabase& db = platform::SettingsDatabase::ForCurrentThread();
    db.CreateSubkey(*db.OpenPath("DesktopBackground\\Frames", false), "\\");

    struct Case {
        const char* name;
        bool deletes;
    };
    // Names that are empty, made only of backslashes, or have a leading or trailing backslash must
    // delete nothing, whether as a frame or as a subframe.
    for (const Case& c : {Case{"", false}, Case{"\\", false}, Case{"\\\\", false},
                          Case{"{A}\\", false}, Case{"\\{A}", false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(store.DeleteFrame(OutputMode::DesktopBackground, c.name, true), c.deletes);
        EXPECT_EQ(store.DeleteSubFrame(c.name), c.deletes);
    }
    EXPECT_TRUE(KeyExists("DesktopBackground\\Frames\\{A}"));
    EXPECT_TRUE(KeyExists("DesktopBackground\\Frames\\{B}"));
    EXPECT_TRUE(KeyExists("SubFrames\\{S1}"));

    // Deleting {B} with its subframes skips the bad items and takes the good one.
    EXPECT_TRUE(store.DeleteFrame(OutputMode::DesktopBackground, "{B}", true));
    // {S1} goes although {A} also lists it: only {B}'s own list is consulted.
    EXPECT_FALSE(KeyExists("SubFrames\\{S1}"));
    EXPECT_TRUE(KeyExists("SubFrames"));
    EXPECT_TRUE(KeyExists("DesktopBackground\\Frames\\{A}"));
    // The frame named "\" is not one the walk can reach; it is skipped, and stays.
    EXPECT_EQ(store.CountFrames(OutputMode::DesktopBackground, false), 1);
    EXPECT_EQ(db.SubkeyNames(*db.OpenPath("DesktopBackground\\Frames", false)),
              (QStringList{"\\", "{A}"}));
}

TEST(FrameStore, TheSourcesInUseAreThoseOfEnabledSubFramesOfEnabledFrames) {
    TempProfile profile;
    FrameStore store;
    AddSubFrame("{on}", true, 3, "{pc}");
    AddSubFrame("{off}", false, 3, "{unused}");
    AddSubFrame("{again}", true, 4, "{pc}");
    AddSubFrame("{rss}", true, 5, "{feed}");
    AddSubFrame("{nosource}", true, 5);
    AddFrame(OutputMode::DesktopBackground, "{A}", true,
             {"{on}", "{off}", "{nosource}", "{gone}", "{again}"});
    AddFrame(OutputMode::DesktopBackground, "{B}", false, {"{rss}"});
    AddFrame(OutputMode::ScreenSaver, "{C}", true, {"{rss}"});

    // Only enabled subframes of enabled frames of that output count. {off} and the disabled frame
    // {B} are left out, {nosource} and the missing {gone} add nothing, and {on} and {again} share
    // {pc}, which appears once.
    EXPECT_EQ(store.DataSourcesInUse(OutputMode::DesktopBackground), QStringList{"{pc}"});
    EXPECT_EQ(store.DataSourcesInUse(OutputMode::ScreenSaver), QStringList{"{feed}"});
    EXPECT_EQ(store.DataSourcesInUse(OutputMode::Logon), QStringList());

    // SubFrame reads one subframe's fields; an id with no key gives nothing.
    const auto subFrame = store.SubFrame("{again}");
    ASSERT_TRUE(subFrame.has_value());
    EXPECT_TRUE(subFrame->enabled);
    EXPECT_EQ(subFrame->type, 4);
    EXPECT_EQ(subFrame->dataSourceGUID, "{pc}");
    EXPECT_FALSE(store.SubFrame("{gone}").has_value());
}

TEST(FrameStore, TheUsersOfADataSourceAreItsSubFramesAndBackgroundsInEveryOutput) {
    TempProfile profile;
    FrameStore store;
    AddSubFrame("{framed}", true, 3, "{PC}");
    AddSubFrame("{loose}", false, 3, "{pc}");  // in no frame, and in other letter case
    AddSubFrame("{other}", true, 5, "{feed}");
    AddSubFrame("{birthdays}", true, 0, "{PC}");  // a birthdays subframe names an account
    AddFrame(OutputMode::DesktopBackground, "{A}", true, {"{framed}"});
    AddFrame(OutputMode::ScreenSaver, "{B}", false, {"{other}"});
    TestStore::Write("DesktopBackground\\Frames\\{A}\\Background",
                     {{"type", 3}, {"backgroundDataSourceGUID", "{PC}"}});
    TestStore::Write("ScreenSaver\\Frames\\{B}\\Background",
                     {{"type", 1}, {"backgroundDataSourceGUID", "{PC}"}});

    // Subframes are matched by source in any letter case, even disabled ones that are in no frame,
    // so {framed} and {loose} count but the birthdays subframe does not. Backgrounds count in
    // every output, including those of a disabled frame and whatever their type.
    const DataSourceUsers users = store.UsersOfDataSource("{PC}");
    EXPECT_EQ(users.subFrames, 2);
    EXPECT_EQ(users.backgrounds, 2);
    const DataSourceUsers none = store.UsersOfDataSource("{nothing}");
    EXPECT_EQ(none.subFrames + none.backgrounds, 0);
    // An empty id matches no user.
    EXPECT_EQ(store.UsersOfDataSource("").subFrames, 0);
}

TEST(FrameStore, TheOutputOfAFramesKeyPath) {
    // Only an output's Frames key itself maps to that output, with or without a leading backslash
    // and in any case; the output key alone, or a frame below it, gives nothing.
    const std::pair<QString, std::optional<OutputMode>> cases[] = {
        {"DesktopBackground\\Frames", OutputMode::DesktopBackground},
        {"\\ScreenSaver\\Frames", OutputMode::ScreenSaver},
        {"desktopbackground\\frames", OutputMode::DesktopBackground},  // the store ignores case
        {"LogonScreen\\Frames", OutputMode::Logon},
        {"DesktopBackground", std::nullopt},
        {"DesktopBackground\\Frames\\{A}", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [path, mode] : cases) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(FrameStore::OutputOfFramesKey(path), mode);
    }
}

TEST(FrameStore, AFrameRectangleIsWrittenOnlyToAFrameThatExists) {
    TempProfile profile;
    FrameStore store;
    AddFrame(OutputMode::ScreenSaver, "{A}", true);
    // The rectangle is stored as left, top, width and height integers, and a negative left is
    // kept.
    EXPECT_TRUE(store.WriteFrameRectangle(OutputMode::ScreenSaver, "{A}", QRect(-5, 7, 300, 200)));
    TSafeRegistry key;
    ASSERT_TRUE(key.OpenKey("ScreenSaver\\Frames\\{A}", false));
    EXPECT_EQ(key.IntegerOr("left", 0), -5);
    EXPECT_EQ(key.IntegerOr("top", 0), 7);
    EXPECT_EQ(key.IntegerOr("width", 0), 300);
    EXPECT_EQ(key.IntegerOr("height", 0), 200);

    // A frame removed meanwhile is not brought back by a late write.
    EXPECT_FALSE(store.WriteFrameRectangle(OutputMode::ScreenSaver, "{B}", QRect(0, 0, 200, 200)));
    EXPECT_FALSE(KeyExists("ScreenSaver\\Frames\\{B}"));
    // A frame id under the wrong output counts as missing too, and nothing is created there.
    EXPECT_FALSE(
        store.WriteFrameRectangle(OutputMode::DesktopBackground, "{A}", QRect(0, 0, 200, 200)));
    EXPECT_FALSE(KeyExists("DesktopBackground\\Frames\\{A}"));
    EXPECT_FALSE(store.WriteFrameRectangle(OutputMode::ScreenSaver, "", QRect(0, 0, 200, 200)));
    TSafeRegistry frames;
    ASSERT_TRUE(frames.OpenKey("ScreenSaver\\Frames", false));
    EXPECT_FALSE(frames.ValueExists("left"));  // an empty name never widens to the key above
}

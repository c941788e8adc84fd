// The general page over a real store: what opening writes, the notes, and the buttons writing
// the frame's rectangle.
#include "FrameGeneralPage.h"

#include "QtPrinters.h"
#include "TempProfile.h"
#include "TestStore.h"

#include <gtest/gtest.h>

namespace {

// These tests check FrameGeneralPage over a real store. Opening creates the frame with only
// "enabled" set, keeps a stored "off", and rejects a name that cannot be a single key. The
// position and size calls write the rectangle they return.
const QString Frames = QStringLiteral("DesktopBackground\\Frames");
const QString FrameKey = Frames + QStringLiteral("\\{F}");

// A key that cannot be opened reads as having no values.
QStringList ValueNames(const QString& keyPath) {
    TSafeRegistry key;
    return key.OpenKey(keyPath, false) ? key.GetValueNames() : QStringList();
}

TEST(FrameGeneralPage, OpeningCreatesTheFrameEnabledAndWritesNothingElse) {
    TempProfile profile;
    const FrameGeneralPage page(Frames, QStringLiteral("{F}"));
    ASSERT_TRUE(page.IsOpen());
    EXPECT_EQ(ValueNames(FrameKey), QStringList{"enabled"});
    EXPECT_TRUE(TestStore::Write(FrameKey).BoolOr("enabled", false));
}

TEST(FrameGeneralPage, OpeningKeepsAFrameThatIsOff) {
    TempProfile profile;
    TestStore::Write(FrameKey, {{"enabled", false}, {"left", 5}, {"notes", "kitchen"}});
    FrameGeneralPage page(Frames, QStringLiteral("{F}"));
    EXPECT_FALSE(TestStore::Write(FrameKey).BoolOr("enabled", true));
    EXPECT_EQ(page.Notes(), "kitchen");
    page.SetNotes("hall");
    EXPECT_EQ(TestStore::Write(FrameKey).StringOr("notes"), "hall");
}

TEST(FrameGeneralPage, ANameThatIsNoKeyNameOpensNothing) {
    TempProfile profile;
    // An empty name and one holding a backslash are both refused; Move on an unopened page returns
    // an empty QRect.
    for (const QString& name : {QString(), QStringLiteral("a\\b")}) {
        FrameGeneralPage page(Frames, name);
        EXPECT_FALSE(page.IsOpen()) << name.toStdString();
        EXPECT_EQ(page.Move(FrameMove::TopLeft, {{0, 0, 800, 600}}), QRect()) << name.toStdString();
    }
    // Nothing was created for the part before the backslash.
    EXPECT_FALSE(TestStore::KeyExists(Frames + QStringLiteral("\\a")));
}

TEST(FrameGeneralPage, ButtonsWriteTheNewRectangle) {
    TempProfile profile;
    TestStore::Write(FrameKey, {{"left", 100}, {"top", 50}, {"width", 400}, {"height", 300}});
    FrameGeneralPage page(Frames, QStringLiteral("{F}"));
    const QList<QRect> monitors{{0, 0, 1920, 1080}};
    EXPECT_EQ(page.Size(FrameSize::FullScreen, monitors), QRect(0, 0, 1920, 1080));
    TSafeRegistry key = TestStore::Write(FrameKey);
    EXPECT_EQ(QRect(key.IntegerOr("left", -1), key.IntegerOr("top", -1), key.IntegerOr("width", -1),
                    key.IntegerOr("height", -1)),
              QRect(0, 0, 1920, 1080));
    // A full-screen frame is already at the bottom right, so it stays.
    EXPECT_EQ(page.Move(FrameMove::BottomRight, monitors), QRect(0, 0, 1920, 1080));
    // From full width, Right starts again at one eighth: 1920 / 8 = 240.
    EXPECT_EQ(page.Size(FrameSize::Right, monitors), QRect(0, 0, 240, 1080));
    // Centred: (1920 - 240) / 2 = 840.
    EXPECT_EQ(page.Move(FrameMove::Center, monitors), QRect(840, 0, 240, 1080));
    EXPECT_EQ(page.Geometry(), QRect(840, 0, 240, 1080));
}

}  // namespace

// The placement's model over a real store: what it reads, what it writes, and what it leaves.
#include "FramePlacementModel.h"

#include "DataModuleFixture.h"
#include "FrameListText.h"
#include "QtPrinters.h"
#include "ScreenMonitors.h"
#include "TempProfile.h"
#include "TestStore.h"

#include <gtest/gtest.h>

namespace {

// This is the store path under which each desktop background frame keeps its rectangle. The model
// is pointed at it, and the helpers read and write beneath it.
const QString DesktopFrames = "DesktopBackground\\Frames";

// Reads a frame's rectangle straight from the store, past the model, to show what was really
// written. It returns an empty QRect when the key cannot be opened and -1 for each missing value.
QRect StoredRect(const QString& frame) {
    TSafeRegistry key;
    if (!key.OpenKey(DesktopFrames + "\\" + frame, false)) return {};
    return QRect(key.IntegerOr("left", -1), key.IntegerOr("top", -1), key.IntegerOr("width", -1),
                 key.IntegerOr("height", -1));
}

// Adds a frame, enabled or not, to the desktop background set and stores its rectangle as four
// integers.
void AddPlacedFrame(const QString& frame, bool enabled, const QRect& rect) {
    TestStore::AddFrame(OutputMode::DesktopBackground, frame, enabled);
    TestStore::Write(DesktopFrames + "\\" + frame, {{"left", rect.x()},
                                                    {"top", rect.y()},
                                                    {"width", rect.width()},
                                                    {"height", rect.height()}});
}

}  // namespace

TEST(FramePlacementModel, ShowsTheEnabledFramesOfItsSetAsTheDesktopReadsThem) {
    TempProfile profile;
    DataModuleFixture texts(profile.DataFolder());
    AddPlacedFrame("{A}", true, {10, 20, 300, 200});
    AddPlacedFrame("{OFF}", false, {0, 0, 300, 300});
    TestStore::AddFrame(OutputMode::DesktopBackground, "{BARE}", true);  // no rectangle
    TestStore::AddFrame(OutputMode::ScreenSaver, "{OTHER}", true);
    // This frame is written straight under the frames key with an enabled value, an out-of-range
    // left, a zero width and no top or height.
    TestStore::Write(DesktopFrames + "\\{HUGE}", {{"enabled", 1}, {"left", 99999}, {"width", 0}});

    FramePlacementModel model(texts, DesktopFrames);
    model.Reload();
    QStringList names;
    for (const PlacedFrame& frame : model.Frames()) names << frame.name;
    // The disabled frame and the screen saver's frame are left out.
    EXPECT_EQ(names, QStringList({"{A}", "{BARE}", "{HUGE}"}));
    EXPECT_EQ(model.Frames()[0].rect, QRect(10, 20, 300, 200));
    // A frame with no stored rectangle reads as one pixel at (1, 1). For {HUGE}, left 99999 comes
    // down to 32767, width 0 goes up to 1, and the missing top and height read as 1.
    EXPECT_EQ(model.Frames()[1].rect, QRect(1, 1, 1, 1));
    EXPECT_EQ(model.Frames()[2].rect, QRect(32767, 1, 1, 1));
    QRect desktop;
    for (const platform::WallpaperMonitor& monitor : ScreenMonitors())
        desktop = desktop.united(monitor.rect);
    EXPECT_EQ(model.VirtualDesktop(), desktop);
    // There is one target per monitor plus two, as many as the frames shown besides {A}.
    EXPECT_EQ(model.SnapTargets("{A}").size(), ScreenMonitors().size() + 2);

    // SetOnly narrows what the next Reload shows to the named frame, so each call is followed by
    // Reload.
    model.SetOnly("{BARE}");
    model.Reload();
    ASSERT_EQ(model.Frames().size(), 1);
    EXPECT_EQ(model.Frames()[0].name, "{BARE}");
    model.SetOnly("{OFF}");  // the frame an editor is on, not enabled yet
    model.Reload();
    ASSERT_EQ(model.Frames().size(), 1);
    // Named alone, a disabled frame is shown with its stored rectangle.
    EXPECT_EQ(model.Frames()[0].rect, QRect(0, 0, 300, 300));
    model.SetOnly("{OTHER}");  // of another set
    model.Reload();
    EXPECT_TRUE(model.Frames().isEmpty());

    // Pointed at the set's key instead of its frames key, the model finds no frames. Place then
    // refuses {A} and leaves its stored rectangle as it was.
    FramePlacementModel nowhere(texts, "DesktopBackground");
    nowhere.Reload();
    EXPECT_TRUE(nowhere.Frames().isEmpty());
    EXPECT_EQ(nowhere.Place("{A}", {0, 0, 500, 500}), std::nullopt);
    EXPECT_EQ(StoredRect("{A}"), QRect(10, 20, 300, 200));
}

TEST(FramePlacementModel, PlacingWritesTheClampedRectangleAndNothingElse) {
    TempProfile profile;
    DataModuleFixture texts(profile.DataFolder());
    AddPlacedFrame("{A}", true, {10, 20, 300, 200});
    AddPlacedFrame("{B}", true, {400, 20, 300, 200});
    FramePlacementModel model(texts, DesktopFrames);
    model.Reload();
    const QRect desktop = model.VirtualDesktop();

    // Aimed 50 left of and 60 above the desktop's corner, the frame lands on the corner. Its
    // height is kept and its width is raised from 100 to 180. The result is returned, written and
    // shown, and {B} is untouched.
    const auto stored = model.Place("{A}", QRect(-50, -60, 100, 500).translated(desktop.topLeft()));
    EXPECT_EQ(stored, QRect(desktop.topLeft(), QSize(180, 500)));
    EXPECT_EQ(StoredRect("{A}"), stored);
    EXPECT_EQ(model.Frames()[0].rect, stored);
    EXPECT_EQ(StoredRect("{B}"), QRect(400, 20, 300, 200));

    // A frame removed behind the view's back is not recreated by a late write.
    ASSERT_TRUE(FrameStore().DeleteFrame(OutputMode::DesktopBackground, "{B}", false));
    // Place returns nullopt for a frame that was deleted or never shown, and it creates no key for
    // it.
    EXPECT_EQ(model.Place("{B}", {0, 0, 500, 500}), std::nullopt);
    EXPECT_FALSE(TestStore::KeyExists(DesktopFrames + "\\{B}"));
    EXPECT_EQ(model.Place("{NOT SHOWN}", {0, 0, 500, 500}), std::nullopt);
    EXPECT_FALSE(TestStore::KeyExists(DesktopFrames + "\\{NOT SHOWN}"));
}

TEST(FrameListText, NamesTheNotesAndTheSubFramesThatExistInTheirPlaces) {
    TempProfile profile;
    DataModuleFixture texts(profile.DataFolder());
    TestStore::AddSubFrame("{S1}", true, 1);
    TestStore::AddSubFrame("{S3}", true, 4);
    TestStore::Write("SubFrames\\{S3}", {{"notes", "news"}});
    const QString type = "TFormSettings.ListBoxDesktopBackgroundFrameList.%1.Caption";
    struct Case {
        const char* what;
        QString notes;
        QStringList subFrames;
        QString expected;
    };
    // Each sub-frame is numbered by its place in the order, and a missing one still uses up its
    // number. Its caption comes from its type, followed by its notes. The frame's notes come
    // first. When nothing is found, the no-sub-frames caption stands.
    const Case cases[] = {
        {"subframes, one missing",
         "",
         {"{S1}", "{GONE}", "{S3}"},
         "1:" + type.arg(1) + " 3:" + type.arg(4) + " (news)"},
        {"notes first", "left", {"{S1}"}, "(left) 1:" + type.arg(1)},
        {"notes alone", "left", {}, "(left)"},
        {"nothing", "", {"{GONE}", ""}, "TFormFrameContainer.LabelTitleNoSubFrames.Caption"},
    };
    // The store lets FrameListText see which listed sub-frames exist.
    FrameStore store;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoredFrame frame;
        frame.key = "{F}";
        frame.notes = c.notes;
        frame.subFramesOrder = c.subFrames;
        EXPECT_EQ(FrameListText(store, frame, texts), c.expected);
    }
}

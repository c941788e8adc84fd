/*
 * Tests FrameModel against a store that TestStore fills inside a TempProfile. It covers which
 * frames and subframes get loaded and in what order, and how SyncFrames and SyncSubFrames keep or
 * rebuild what is already in memory. It also covers how NextUsableSubFrame picks and wraps round,
 * that a frame's values are read from the store at each call with their defaults, and what
 * AppearanceRanks promises about its ranks. Each test opens a TempProfile before it touches the
 * store.
 */
#include "FrameModel.h"

#include "QtPrinters.h"
#include "TempProfile.h"
#include "TestStore.h"

#include <QSet>

#include <gtest/gtest.h>

using TestStore::AddFrame;
using TestStore::AddSubFrame;

namespace {

constexpr OutputMode Desktop = OutputMode::DesktopBackground;

// The key names in the order the model holds its frames.
QStringList FrameNames(const FrameModel& model) {
    QStringList names;
    for (const TFrameLayout& frame : model.Frames()) names << frame.keyName;
    return names;
}

// The key names in the order the frame holds its subframes.
QStringList SubFrameNames(const TFrameLayout& frame) {
    QStringList names;
    for (const TSubFrame& subFrame : frame.subFrames) names << subFrame.keyName;
    return names;
}

}  // namespace

TEST(FrameModel, FramesFollowTheStoreAtEverySync) {
    TempProfile profile;
    FrameModel model(Desktop);
    model.SyncFrames();  // no Frames key yet: nothing changes
    EXPECT_TRUE(model.Frames().isEmpty());

    for (const char* name : {"{A}", "{B}", "{C}"}) AddFrame(Desktop, name, true);
    // A screen-saver frame that must not appear in a desktop model.
    AddFrame(OutputMode::ScreenSaver, "{S}", true);
    model.LoadFrames();
    EXPECT_EQ(FrameNames(model), (QStringList{"{A}", "{B}", "{C}"}));
    // A freshly loaded frame starts idle, with no current subframe (-1).
    EXPECT_EQ(model.Frames()[0].currentSubFrame, -1);
    EXPECT_TRUE(model.Frames()[0].idle);

    // A frame removed in the middle leaves, a new one comes at the end, the others keep their
    // place and what they hold.
    model.Frames()[2].currentSubFrame = 5;
    ASSERT_TRUE(TSafeRegistry().DeleteKey("DesktopBackground\\Frames\\{B}"));
    AddFrame(Desktop, "{0}", true);
    // {C} moves from index 2 to index 1 yet keeps currentSubFrame 5, so sync updates the list in
    // place rather than loading it again.
    model.SyncFrames();
    EXPECT_EQ(FrameNames(model), (QStringList{"{A}", "{C}", "{0}"}));
    EXPECT_EQ(model.Frames()[1].currentSubFrame, 5);

    ASSERT_TRUE(TSafeRegistry().DeleteKey("DesktopBackground\\Frames\\{A}"));
    ASSERT_TRUE(TSafeRegistry().DeleteKey("DesktopBackground\\Frames\\{C}"));
    ASSERT_TRUE(TSafeRegistry().DeleteKey("DesktopBackground\\Frames\\{0}"));
    // Once every frame key has been deleted, the sync empties the model.
    model.SyncFrames();
    EXPECT_TRUE(model.Frames().isEmpty());
}

TEST(FrameModel, SubFramesComeInTheirOrderWithTheirKeys) {
    TempProfile profile;
    AddSubFrame("{S1}", true, 3, "{pc}");
    TestStore::Write("SubFrames\\{S1}\\3\\GeneralPhotos", {{"photoMode", 1}});
    AddSubFrame("{S2}", true, 5, "{rss}");
    TestStore::Write("SubFrames\\{S2}\\5\\GeneralTexts");
    // The order names {S2}, a {gone} that was never stored, and an empty name before {S1}; only
    // the two that exist are kept, in the listed order.
    AddFrame(Desktop, "{F}", true, {"{S2}", "{gone}", "", "{S1}"});
    FrameModel model(Desktop);
    model.LoadFrames();
    ASSERT_EQ(model.Frames().size(), 1);
    const TFrameLayout& frame = model.Frames()[0];
    EXPECT_EQ(SubFrameNames(frame), (QStringList{"{S2}", "{S1}"}));
    // {S1} ends up at index 1 because the missing and empty entries were skipped.
    const TSubFrame& photos = frame.subFrames[1];
    EXPECT_EQ(photos.type, 3);
    // The type key is opened at the subframe's type, here SubFrames\{S1}\3, which holds the source
    // given to AddSubFrame.
    EXPECT_EQ(photos.keys.typeKey->StringOr("dataSourceGUID"), "{pc}");
    ASSERT_TRUE(photos.keys.photosKey->IsOpen());
    EXPECT_EQ(photos.keys.photosKey->IntegerOr("photoMode", 0), 1);
    // The texts key object exists but is not open when its key was never written, whereas {S2} had
    // GeneralTexts written and so opens.
    EXPECT_FALSE(photos.keys.textsKey->IsOpen());
    EXPECT_TRUE(frame.subFrames[0].keys.textsKey->IsOpen());
}

TEST(FrameModel, SubFramesAreReloadedWhenTheirOrderOrATypeChanged) {
    struct Case {
        const char* what;
        QStringList order;             // the frame's subFramesOrder after the change
        std::optional<int> newTypeOf;  // {S2} changes its type to this
        bool reloaded;
        QStringList after;
    };
    const std::vector<Case> cases = {
        {"nothing changed", {"{S1}", "{S2}", "{S3}"}, {}, false, {"{S1}", "{S2}", "{S3}"}},
        {"two swapped", {"{S2}", "{S1}", "{S3}"}, {}, true, {"{S2}", "{S1}", "{S3}"}},
        {"one left the order", {"{S1}", "{S3}"}, {}, true, {"{S1}", "{S3}"}},
        {"one replaced by another", {"{S1}", "{S4}", "{S3}"}, {}, true, {"{S1}", "{S4}", "{S3}"}},
        {"a type changed", {"{S1}", "{S2}", "{S3}"}, 7, true, {"{S1}", "{S2}", "{S3}"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts over in a profile of its own.
        TempProfile profile;
        for (const char* name : {"{S1}", "{S2}", "{S3}", "{S4}"}) AddSubFrame(name, true, 3);
        AddFrame(Desktop, "{F}", true, {"{S1}", "{S2}", "{S3}"});
        FrameModel model(Desktop);
        model.LoadFrames();
        TFrameLayout& frame = model.Frames()[0];
        // Marks the first subframe, so that a reload, which builds the subframes anew, shows up as
        // zero layouts.
        frame.subFrames[0].imageLayouts.resize(2);  // what a kept subframe still holds

        // Writing the frame again replaces its subframe order in the store.
        AddFrame(Desktop, "{F}", true, c.order);
        if (c.newTypeOf) TestStore::Write("SubFrames\\{S2}", {{"type", *c.newTypeOf}});
        // Returns whether it reloaded; with the same order and the same types, the subframes and
        // what they hold are kept.
        EXPECT_EQ(FrameModel::SyncSubFrames(frame), c.reloaded);
        EXPECT_EQ(SubFrameNames(frame), c.after);
        EXPECT_EQ(frame.subFrames[0].imageLayouts.size(), c.reloaded ? 0 : 2);
        if (c.newTypeOf) {
            EXPECT_EQ(frame.subFrames[1].type, *c.newTypeOf);
        }
    }
}

TEST(FrameModel, TheNextUsableSubFrameWrapsRoundToTheCurrentOne) {
    TempProfile profile;
    AddSubFrame("{A}", true, 3, "{empty}");
    AddSubFrame("{B}", true, 3, "{full}");
    AddSubFrame("{C}", false, 3, "{full}");  // switched off
    AddSubFrame("{D}", true, 0);             // birthdays need no source
    AddFrame(Desktop, "{F}", true, {"{A}", "{B}", "{C}"});
    FrameModel model(Desktop);
    model.LoadFrames();
    TFrameLayout& frame = model.Frames()[0];
    QStringList asked;
    // Records every source it is asked about; only {full} counts as having content.
    const FrameModel::HasContent hasContent = [&asked](const TSubFrame&, const QString& source) {
        asked << source;
        return source == "{full}";
    };

    // From every start, including -1 and the disabled {C} at index 2, the search wraps round to
    // {B} at index 1; from 1 it comes back to {B} itself.
    for (const int current : {-1, 0, 1, 2}) {
        SCOPED_TRACE(current);
        frame.currentSubFrame = current;
        EXPECT_EQ(FrameModel::NextUsableSubFrame(frame, hasContent), 1);
    }
    // {A} is enabled, so its empty source is asked about and rejected.
    EXPECT_TRUE(asked.contains("{empty}"));
    EXPECT_FALSE(asked.contains(QString())) << "a disabled subframe is never asked about";

    TestStore::Write("SubFrames\\{B}", {{"enabled", false}});
    // With {B} also disabled nothing is usable, so no index is returned.
    EXPECT_FALSE(FrameModel::NextUsableSubFrame(frame, hasContent).has_value());

    // Swaps {C} for {D}, a type-0 subframe with no source, and resyncs so the frame picks up the
    // new order.
    AddFrame(Desktop, "{F}", true, {"{A}", "{B}", "{D}"});
    FrameModel::SyncSubFrames(frame);
    frame.currentSubFrame = 2;
    EXPECT_EQ(FrameModel::NextUsableSubFrame(frame, hasContent), 2) << "birthdays are usable";

    TFrameLayout empty;
    // A frame with no subframes has nothing to offer.
    EXPECT_FALSE(FrameModel::NextUsableSubFrame(empty, hasContent).has_value());
}

TEST(FrameModel, AFramesValuesAreReadAfreshWithTheirDefaults) {
    TempProfile profile;
    // A frame key with no values, so every value falls back to its default.
    TestStore::Write("DesktopBackground\\Frames\\{F}");
    FrameModel model(Desktop);
    model.LoadFrames();
    const TFrameLayout& frame = model.Frames()[0];
    EXPECT_TRUE(FrameEnabled(frame));
    // The default rectangle is 1,1 with size 1x1.
    EXPECT_EQ(FrameRectangle(frame), QRect(1, 1, 1, 1));
    // Written after loading: the same frame then reports the new values, so nothing is cached at
    // load.
    TestStore::Write(
        "DesktopBackground\\Frames\\{F}",
        {{"enabled", false}, {"left", -1280}, {"top", 20}, {"width", 640}, {"height", 480}});
    EXPECT_FALSE(FrameEnabled(frame));
    EXPECT_EQ(FrameRectangle(frame), QRect(-1280, 20, 640, 480));
}

TEST(FrameModel, AppearanceRanksGiveTheLastDrawTheHighestRank) {
    // A fixed seed makes the 20 runs for each n the same every time.
    QRandomGenerator random(11);
    // Zero ranks asked for gives an empty list.
    EXPECT_TRUE(AppearanceRanks(0, random).isEmpty());
    for (int n = 1; n <= 12; ++n) {
        for (int run = 0; run < 20; ++run) {
            const QList<int> ranks = AppearanceRanks(n, random);
            ASSERT_EQ(ranks.size(), n);
            // Rank n-1 is drawn last and never overwritten; every rank above 0 is held once.
            EXPECT_EQ(*std::max_element(ranks.begin(), ranks.end()), n - 1);
            EXPECT_GE(*std::min_element(ranks.begin(), ranks.end()), 0);
            QList<int> above;
            for (int rank : ranks)
                if (rank > 0) above << rank;
            // The set is as large as the list only when no rank above 0 appears twice; rank 0 may
            // repeat.
            EXPECT_EQ(QSet<int>(above.begin(), above.end()).size(), above.size());
        }
    }
}

// The subframe list over a real store: what it lists and how adding, ticking, removing and
// reordering write the frame's subFramesOrder and the subframes.
#include "FrameSubFramesPage.h"

#include "Encodings.h"
#include "NewSubFrame.h"
#include "QtPrinters.h"
#include "TDM.h"
#include "TempProfile.h"
#include "TestStore.h"

#include <gtest/gtest.h>

namespace {

// These tests check FrameSubFramesPage and WriteNewSubFrame over a real store. Entries lists only
// the subframes in subFramesOrder whose key exists, each with its enabled tick and a text built
// from type, notes and account. Reading never rewrites the order, so names without a key stay
// stored. CreateSubFrame writes a new subframe without listing it; Append then adds it to the
// order and the list, once only. Move and Remove rewrite the order from the listed entries alone,
// which drops names without a key, and their indexes count listed entries only.
const QString FrameKey = QStringLiteral("DesktopBackground\\Frames\\{F}");

QString Order() {
    return TestStore::Write(FrameKey).StringOr("subFramesOrder");
}

// The listed keys in display order.
QStringList Keys(const FrameSubFramesPage& page) {
    QStringList keys;
    for (const SubFrameEntry& entry : page.Entries()) keys << entry.key;
    return keys;
}

TEST(FrameSubFramesPage, ListsTheOrderedSubFramesThatExistWithTypeNotesAndAccount) {
    TempProfile profile;
    TDM dm({});
    TestStore::Write("Facebook\\Accounts\\555", {{"name", "Ann"}});
    TestStore::Write("Instagram\\Accounts\\77", {{"full_name", "Bo B"}, {"username", "bob"}});
    TestStore::AddDataSource("{fb}", FacebookPhotosSource, {{"uid", "555"}});
    TestStore::AddDataSource("{ig}", InstagramPhotosSource, {{"id", "77"}});
    TestStore::AddDataSource("{rss}", RssSource, {{"url", "http://127.0.0.1/feed"}});
    TestStore::AddFrame(OutputMode::DesktopBackground, "{F}", true,
                        {"{A}", "{gone}", "{B}", "{C}", "{D}"});
    TestStore::AddSubFrame("{A}", true, 1, "{fb}");
    TestStore::Write("SubFrames\\{A}", {{"notes", "family"}});
    TestStore::AddSubFrame("{B}", false, 2, "{ig}");
    TestStore::AddSubFrame("{C}", true, 5, "{rss}");
    TestStore::AddSubFrame("{D}", true, 2, "{missing source}");

    const FrameSubFramesPage page(dm, FrameKey);
    ASSERT_EQ(Keys(page), (QStringList{"{A}", "{B}", "{C}", "{D}"}));
    // Notes go in parentheses after the type, and the account name follows " - ". Instagram shows
    // the full name and then the user name.
    EXPECT_EQ(page.Entries()[0].text, "Facebook photos (family) - Ann");
    EXPECT_EQ(page.Entries()[1].text, "Instagram photos - Bo B - bob");
    EXPECT_EQ(page.Entries()[2].text, "RSS feed");
    // A subframe whose data source is missing still shows its type.
    EXPECT_EQ(page.Entries()[3].text, "Instagram photos");
    EXPECT_TRUE(page.Entries()[0].enabled);
    EXPECT_FALSE(page.Entries()[1].enabled);
    // Reading changes nothing.
    EXPECT_EQ(Order(), "{A},{gone},{B},{C},{D}");
}

TEST(FrameSubFramesPage, ANewSubFrameHoldsWhatAnUnchangedOneHolds) {
    TempProfile profile;
    TDM dm({});
    TestStore::AddDataSource("{a-pc}", ComputerPhotosSource);
    TestStore::AddDataSource("{fb1}", FacebookPhotosSource);
    TestStore::AddDataSource("{fb2}", FacebookPhotosSource);
    TestStore::AddFrame(OutputMode::DesktopBackground, "{F}", true, {"{gone}"});
    FrameSubFramesPage page(dm, FrameKey);

    const QString key = page.CreateSubFrame();
    ASSERT_FALSE(key.isEmpty());
    // The new key is stored but not yet listed; Append lists it.
    EXPECT_TRUE(page.Entries().isEmpty()) << "listed only once the editor closed";
    TSafeRegistry subFrame = TestStore::Write("SubFrames\\" + key);
    EXPECT_EQ(subFrame.IntegerOr("type", -1), 1);
    EXPECT_TRUE(subFrame.BoolOr("enabled", false));
    // Of the three seeded sources, the new subframe names the first Facebook one, not the computer
    // source added before it.
    EXPECT_EQ(TestStore::Write("SubFrames\\" + key + "\\1").StringOr("dataSourceGUID"), "{fb1}");
    TSafeRegistry photos = TestStore::Write("SubFrames\\" + key + "\\1\\GeneralPhotos");
    const QList<std::pair<const char*, int>> expected = {
        {"photoMode", 0},         {"numberOfPhotos", 4}, {"random", 0},
        {"rotation", 0},          {"opacity", 255},      {"borderColorEnabled", 1},
        {"borderColorAverage", 1}};
    for (const auto& [name, value] : expected) EXPECT_EQ(photos.IntegerOr(name, -1), value) << name;
    // Exactly the seven values above, nothing more.
    EXPECT_EQ(photos.GetValueNames().size(), expected.size());

    page.Append(key);
    page.Append(key);
    // A second Append of the same key changes nothing, and {gone} is kept because Append does not
    // rebuild the order.
    EXPECT_EQ(Order(), "{gone}," + key) << "adding keeps names without a key, and lists once";
    ASSERT_EQ(Keys(page), QStringList{key});
    EXPECT_EQ(page.Entries()[0].text, "Facebook photos");
}

TEST(FrameSubFramesPage, WithoutAFacebookSourceTheNewSubFrameNamesNone) {
    TempProfile profile;
    ASSERT_TRUE(WriteNewSubFrame("{N}"));
    // With no Facebook source, slot 1 names no data source at all.
    EXPECT_FALSE(TestStore::Write("SubFrames\\{N}\\1").ValueExists("dataSourceGUID"));
    // A key name holding a backslash is refused, and no key is left for the part before it.
    EXPECT_FALSE(WriteNewSubFrame("a\\b"));
    EXPECT_FALSE(TestStore::KeyExists("SubFrames\\a"));
    // A frame path that names no key lists nothing and leaves no subframe behind.
    TDM dm({});
    // A frame path ending in a backslash names no frame, so the page does not open.
    FrameSubFramesPage page(dm, "DesktopBackground\\Frames\\");
    EXPECT_FALSE(page.IsOpen());
    EXPECT_TRUE(page.CreateSubFrame().isEmpty());
    // CreateSubFrame on an unopened page wrote nothing, so {N} is still the only subframe.
    EXPECT_EQ(TestStore::Write("SubFrames").GetKeyNames(), QStringList{"{N}"});
}

TEST(FrameSubFramesPage, MovesRewriteTheOrderFromTheListedSubFrames) {
    struct Case {
        const char* name;
        int from, to;
        const char* expected;  // the order afterwards; null when nothing moved
    };
    // Indexes count listed entries ({A},{B},{C}), not stored names, so {gone} is dropped from
    // every order that changes; 99 is past the end and moves to the end.
    const Case cases[] = {
        {"down one, as Ctrl+Down", 0, 1, "{B},{A},{C}"},
        {"up one, as Ctrl+Up", 2, 1, "{A},{C},{B}"},
        {"onto the last entry", 0, 2, "{B},{C},{A}"},
        {"below the last entry: the end", 1, 99, "{A},{C},{B}"},
        {"onto itself", 1, 1, nullptr},
        {"from no entry", 5, 0, nullptr},
    };
    for (const Case& c : cases) {
        TempProfile profile;
        TDM dm({});
        TestStore::AddFrame(OutputMode::DesktopBackground, "{F}", true,
                            {"{A}", "{gone}", "{B}", "{C}"});
        for (const char* key : {"{A}", "{B}", "{C}"}) TestStore::AddSubFrame(key, true, 3);
        TestStore::Write("SubFrames\\{B}", {{"enabled", false}});
        FrameSubFramesPage page(dm, FrameKey);
        // True only when something moved; otherwise the stored order, {gone} included, is left
        // alone.
        EXPECT_EQ(page.Move(c.from, c.to), c.expected != nullptr) << c.name;
        EXPECT_EQ(Order(), c.expected ? QString(c.expected) : "{A},{gone},{B},{C}") << c.name;
        // Re-reads the store, so the list is checked against what was written rather than the
        // page's own copy.
        page.Reload();
        EXPECT_EQ(JoinCommaList(Keys(page)), c.expected ? QString(c.expected) : "{A},{B},{C}")
            << c.name;
        for (const SubFrameEntry& entry : page.Entries())
            EXPECT_EQ(entry.enabled, entry.key != "{B}") << c.name << " keeps the ticks";
    }
}

TEST(FrameSubFramesPage, TickingAndRemovingWriteTheSubFrames) {
    TempProfile profile;
    TDM dm({});
    TestStore::AddFrame(OutputMode::DesktopBackground, "{F}", true, {"{A}", "{gone}", "{B}"});
    TestStore::AddSubFrame("{A}", true, 1, "{fb}");
    TestStore::Write("SubFrames\\{A}\\1\\GeneralPhotos", {{"opacity", 200}});
    TestStore::AddSubFrame("{B}", true, 3);
    FrameSubFramesPage page(dm, FrameKey);

    // Index 1 is {B}, since {gone} is not listed.
    page.SetEnabled(1, false);
    EXPECT_FALSE(TestStore::Write("SubFrames\\{B}").BoolOr("enabled", true));
    EXPECT_FALSE(page.Entries()[1].enabled);

    // Only two entries are listed, so index 2 names none and nothing is removed.
    EXPECT_FALSE(page.Remove(2));
    // Removing {A} deletes its key with every subkey, and rewrites the order from what is left,
    // which drops {gone}.
    EXPECT_TRUE(page.Remove(0));
    EXPECT_FALSE(TestStore::KeyExists("SubFrames\\{A}"));
    EXPECT_FALSE(TestStore::KeyExists("SubFrames\\{A}\\1\\GeneralPhotos"));
    EXPECT_EQ(Order(), "{B}");
    EXPECT_EQ(Keys(page), QStringList{"{B}"});
}

}  // namespace

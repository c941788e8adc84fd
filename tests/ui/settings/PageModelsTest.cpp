// The settings window's page models on a real store: what opening writes, the frame list's
// texts, adding and removing frames, the data source and account lists.
#include "AccountsPageModel.h"
#include "DataModuleFixture.h"
#include "DataSourcesPageModel.h"
#include "FramesPageModel.h"
#include "GeneralPageModel.h"
#include "QtPrinters.h"
#include "SettingsFacade.h"
#include "StoreSnapshot.h"
#include "TSafeRegistry.h"
#include "TempProfile.h"
#include "TestStore.h"

#include <gtest/gtest.h>

namespace {

// Texts as the language table gives them for the keys the tests look at.
QString Translate(const QString& key) {
    // Returns set texts for the keys the tests look at. Data source type keys become "Type" plus
    // their third dot-separated part, e.g. "TDM.DataSourcesList.0.Caption" gives "Type0". Any
    // other key comes back as itself, which is why expected captions contain raw keys.
    if (key == "TFormSettings.ListBoxDesktopBackgroundFrameList.1.Caption")
        return "Facebook photos";
    if (key == "TFormSettings.ListBoxDesktopBackgroundFrameList.7.Caption") return "Tweets";
    if (key == "TFormFrameContainer.LabelTitleNoSubFrames.Caption") return "(no subframes)";
    if (key == "TFormSettings.InvalidFacebookAccount") return "(sign in again)";
    if (key.startsWith("TDM.DataSourcesList.")) return "Type" + key.section('.', 2, 2);
    return key;
}

// The data module's texts for the frame list.
class Texts : public DataModuleFixture {
public:
    // A data module over the temporary profile's data folder, answering texts with the table
    // above.
    explicit Texts(const TempProfile& profile) : DataModuleFixture(profile.DataFolder()) {}
    QString Translate(const QString& key, const QStringList&, const QString&) const override {
        return ::Translate(key);
    }
};

}  // namespace

TEST(GeneralPageModel, OpeningWritesOnlyTheRefreshMinutesAndTheCpu) {
    const struct {
        const char* name;
        // An unset optional means the value is not written before opening.
        std::optional<int> desktopMs, screensaverMs, cpu;
        // Store changes as StoreChanges lists them: "+" for a value written, "-" for the value it
        // replaced.
        QStringList changes;
    } cases[] = {
        {"nothing stored",
         {},
         {},
         {},
         {"+[DesktopBackground]\"refreshInterval\"=dword:60000", "+[General]\"CPU\"=dword:15",
          "+[ScreenSaver]\"refreshInterval\"=dword:60000"}},
        {"whole minutes and a CPU kept as they are", 120000, 60000, 40, {}},
        {"seconds cut to minutes, at least one, at most 120",
         150000,
         30000,
         15,
         {"+[DesktopBackground]\"refreshInterval\"=dword:120000",
          "+[ScreenSaver]\"refreshInterval\"=dword:60000",
          "-[DesktopBackground]\"refreshInterval\"=dword:150000",
          "-[ScreenSaver]\"refreshInterval\"=dword:30000"}},
        {"beyond the sliders",
         9000000,
         -5,
         500,
         {"+[DesktopBackground]\"refreshInterval\"=dword:7200000", "+[General]\"CPU\"=dword:100",
          "+[ScreenSaver]\"refreshInterval\"=dword:60000",
          "-[DesktopBackground]\"refreshInterval\"=dword:9000000", "-[General]\"CPU\"=dword:500",
          "-[ScreenSaver]\"refreshInterval\"=dword:-5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempProfile profile;
        TestStore::AddFrame(OutputMode::DesktopBackground, "{D}", true);
        TestStore::AddFrame(OutputMode::ScreenSaver, "{S}", true);
        if (c.desktopMs) TestStore::Write("DesktopBackground", {{"refreshInterval", *c.desktopMs}});
        if (c.screensaverMs)
            TestStore::Write("ScreenSaver", {{"refreshInterval", *c.screensaverMs}});
        if (c.cpu) TestStore::Write("General", {{"CPU", *c.cpu}});
        // Taken before the facade exists, so writes made while constructing or opening both count.
        const auto before = StoreSnapshot();
        SettingsFacade settings;
        GeneralPageModel model(settings);
        model.Open();
        EXPECT_EQ(StoreChanges(before, StoreSnapshot()), c.changes);
    }
}

TEST(GeneralPageModel, TheSlidersWriteWholeMinutesAndTheLabelsSayWhat) {
    TempProfile profile;
    SettingsFacade settings;
    GeneralPageModel model(settings);
    model.Open();
    // Minutes are stored in milliseconds: 120 gives 7200000, and 7 gives 420000.
    model.SetDesktopBackgroundRefreshMinutes(120);
    model.SetScreensaverRefreshMinutes(7);
    TSafeRegistry desktop, screensaver;
    ASSERT_TRUE(desktop.OpenKey("DesktopBackground", false));
    ASSERT_TRUE(screensaver.OpenKey("ScreenSaver", false));
    EXPECT_EQ(desktop.RInteger("refreshInterval", 0), 7200000);
    EXPECT_EQ(screensaver.RInteger("refreshInterval", 0), 420000);

    // The stub shows which key a label asked for: the key from its third dot-separated part on, in
    // angle brackets, e.g. "a.b.1.Caption" gives "<1.Caption>".
    const auto texts = [](const QString& key) { return "<" + key.section('.', 2) + ">"; };
    const struct {
        int position;
        const char* cpu;
        const char* refresh;
    } labels[] = {{1, "<1.Caption>", "1 <single.Caption>"},
                  {2, "2", "2 <multi.Caption>"},
                  {100, "<10.Caption>", "100 <multi.Caption>"}};
    for (const auto& l : labels) {
        EXPECT_EQ(GeneralPageModel::CpuLabel(l.position, texts), l.cpu);
        EXPECT_EQ(GeneralPageModel::RefreshLabel(l.position, "LabeScreensaverRefreshValue", texts),
                  l.refresh);
    }
}

TEST(FramesPageModel, TheListNamesEachFramesSubframesInOrder) {
    TempProfile profile;
    // Frame {A} lists three subframes, but {gone} has no key in the store. {B} has no enabled
    // value, and {C} belongs to the screen saver, so it is not listed.
    TestStore::AddFrame(OutputMode::DesktopBackground, "{A}", true, {"{S1}", "{gone}", "{S2}"});
    TestStore::Write("DesktopBackground\\Frames\\{A}", {{"notes", "hall"}});
    TestStore::AddSubFrame("{S1}", true, 1);
    TestStore::AddSubFrame("{S2}", true, 7);
    TestStore::Write("SubFrames\\{S2}", {{"notes", "news"}});
    TestStore::AddFrame(OutputMode::DesktopBackground, "{B}", std::nullopt);
    TestStore::AddFrame(OutputMode::ScreenSaver, "{C}", true);

    Texts texts(profile);
    FramesPageModel model(OutputMode::DesktopBackground, texts);
    const QList<FrameListEntry> entries = model.Entries();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].key, "{A}");
    // The numbers are positions in the frame's list, so {S2} is 3 even though {gone} is skipped.
    // Notes are shown in parentheses.
    EXPECT_EQ(entries[0].text, "(hall) 1:Facebook photos 3:Tweets (news)");
    EXPECT_TRUE(entries[0].enabled);
    // A frame without subframes gets the placeholder text, and a missing enabled value reads as
    // disabled.
    EXPECT_EQ(entries[1].text, "(no subframes)");
    EXPECT_FALSE(entries[1].enabled);
    // Only the two subframes that exist are counted.
    EXPECT_EQ(model.SubFrameCount("{A}"), 2);
}

TEST(FramesPageModel, AddStoresHalfThePrimaryMonitorAtTheOriginAndRemoveTakesTheSubframes) {
    TempProfile profile;
    TestStore::AddFrame(OutputMode::ScreenSaver, "{A}", true, {"{S1}", "{S2}"});
    TestStore::AddSubFrame("{S1}", true, 1);
    TestStore::AddSubFrame("{S2}", true, 2);
    TestStore::AddSubFrame("{other}", true, 2);
    Texts texts(profile);
    FramesPageModel model(OutputMode::ScreenSaver, texts);

    // 1921x1083 halves to 960.5 and 541.5. The expected result 960x542 takes the even whole number
    // each time.
    const QString added = model.AddFrame({1921, 1083});
    // 38 characters, the length of a braced GUID.
    EXPECT_EQ(added.size(), 38);
    EXPECT_EQ(model.Geometry(added), QRect(0, 0, 960, 542));  // halves to even
    TSafeRegistry key;
    ASSERT_TRUE(key.OpenKey("ScreenSaver\\Frames\\" + added, false));
    EXPECT_FALSE(key.ValueExists("enabled"));  // the frame editor enables it when it opens

    // Removing {A} also removes the subframes it lists; {other}, not listed, stays.
    EXPECT_TRUE(model.RemoveFrame("{A}"));
    EXPECT_FALSE(TestStore::KeyExists("ScreenSaver\\Frames\\{A}"));
    EXPECT_FALSE(TestStore::KeyExists("SubFrames\\{S1}"));
    EXPECT_FALSE(TestStore::KeyExists("SubFrames\\{S2}"));
    EXPECT_TRUE(TestStore::KeyExists("SubFrames\\{other}"));
    EXPECT_TRUE(TestStore::KeyExists("ScreenSaver\\Frames\\" + added));
    // A second removal, and an attempt to enable the removed frame, both fail and write nothing.
    EXPECT_FALSE(model.RemoveFrame("{A}"));
    EXPECT_FALSE(model.SetEnabled("{A}", true));  // a frame gone is not brought back
    EXPECT_FALSE(TestStore::KeyExists("ScreenSaver\\Frames\\{A}"));
}

TEST(FramesPageModel, AFrameOnNoMonitorIsAskedAboutWhicheverSideItLeftBy) {
    // The left monitor covers y 0 to 1024, and the right one starts at x 1280 and reaches down to
    // 1080.
    const QList<QRect> monitors = {{0, 0, 1280, 1024}, {1280, 0, 1920, 1080}};
    const struct {
        const char* name;
        QRect frame;
        bool outside;
    } cases[] = {
        {"on the left monitor", {100, 100, 400, 300}, false},
        {"partly over the top edge", {100, -200, 400, 300}, false},
        {"wholly left", {-500, 100, 400, 300}, true},
        {"wholly above", {100, -400, 400, 300}, true},
        {"wholly right", {3300, 100, 400, 300}, true},
        {"wholly below", {100, 1100, 400, 300}, true},
        {"below the left monitor, beside the taller right one", {100, 1030, 400, 300}, true},
        {"below the left monitor reaching into the right one", {1100, 1030, 400, 300}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FramesPageModel::OverlapsNoMonitor(c.frame, monitors), c.outside);
    }
}

TEST(DataSourcesPageModel, ListsSortedSourcesMarksThoseOfRemovedAccountsAndRemovesSome) {
    TempProfile profile;
    TestStore::Write("Facebook\\Accounts\\555", {{"name", "Ann"}});
    TestStore::AddDataSource("{fb}", FacebookPhotosSource, {{"uid", "555"}});
    TestStore::AddDataSource("{orphan}", FacebookPhotosSource, {{"uid", "777"}, {"notes", "old"}});
    TestStore::AddDataSource("{rss}", RssSource, {{"notes", "news"}});
    TestStore::AddDataSource("{pc}", ComputerPhotosSource, {{"notes", "album"}});
    // A uid of "0" means no account has been chosen yet.
    TestStore::AddDataSource("{new}", FacebookPhotosSource, {{"uid", "0"}});  // none chosen yet
    TestStore::AddFrame(OutputMode::DesktopBackground, "{F}", true, {"{S}"});
    // {rss} is used in slot 5 of subframe {S}, and {pc} serves as frame {F}'s background.
    TestStore::AddSubFrame("{S}", true, 5, "{rss}");
    TestStore::Write("DesktopBackground\\Frames\\{F}\\Background",
                     {{"type", 3}, {"backgroundDataSourceGUID", "{pc}"}});

    DataSourcesPageModel model(Translate);
    QStringList keys, captions;
    QList<bool> removed;
    for (const DataSourceListEntry& entry : model.Entries()) {
        keys << entry.key;
        captions << entry.caption;
        removed << entry.accountMissing;
    }
    // The expected order follows the captions compared as text. Within Type0, "Ann" comes before
    // the raw AccountRemoved key, which comes before NoAccount.
    EXPECT_EQ(keys, QStringList({"{fb}", "{orphan}", "{new}", "{pc}", "{rss}"}));
    EXPECT_TRUE(captions[0].startsWith("Type0 - Ann")) << captions[0].toStdString();
    EXPECT_EQ(captions[1], "Type0 - TFormSettings.DataSources.AccountRemoved - old");
    EXPECT_EQ(captions[2], "Type0 - TFormSettings.DataSources.NoAccount");
    // Both a removed account and no chosen account count as missing.
    EXPECT_EQ(removed, QList<bool>({false, true, true, false, false}));

    // One subframe slot and one background use the two sources.
    const DataSourceUsers users = model.Users({"{rss}", "{pc}"});
    EXPECT_EQ(users.subFrames, 1);
    EXPECT_EQ(users.backgrounds, 1);

    // Of the four keys, only the two existing sources are removed; "..\\x" and the empty key are
    // not.
    EXPECT_EQ(model.Remove({"{rss}", "{pc}", "..\\x", ""}), 2);
    EXPECT_FALSE(TestStore::KeyExists("DataSources\\{rss}"));
    // The subframe slot that named the removed source keeps its entry.
    EXPECT_TRUE(TestStore::KeyExists("SubFrames\\{S}\\5"));  // what named it is left alone
    EXPECT_EQ(model.Entries().size(), 3);
    EXPECT_EQ(model.Remove({"{orphan}"}), 1);
    EXPECT_FALSE(TestStore::KeyExists("DataSources\\{orphan}"));
}

TEST(AccountsPageModel, ListsTheThreeServicesByTextAndRemovesOnlyTheOneKey) {
    TempProfile profile;
    TestStore::Write("Twitter\\Accounts\\9", {{"screen_name", "bea"}});
    TestStore::Write("Instagram\\Accounts\\42", {{"username", "cat"}, {"full_name", "Cat C"}});
    TestStore::Write("Instagram\\Accounts\\43", {{"username", "dan"}});
    TestStore::Write("Facebook\\Accounts\\555", {{"name", "Ann"}});
    TestStore::Write("Facebook\\Accounts\\556", {{"name", "Abe"}});
    TestStore::AddDataSource("{fb}", FacebookPhotosSource, {{"uid", "555"}});

    // The callback marks account 556 as one whose sign-in must be renewed.
    AccountsPageModel model(Translate, [](const QString& uid) { return uid == "556"; });
    QStringList texts;
    for (const AccountListEntry& entry : model.Entries()) texts << entry.text;
    // Sorted by text. A marked account gets the sign-in-again text, and an Instagram account with
    // a full name shows it in parentheses.
    EXPECT_EQ(texts, QStringList({"Facebook - Abe (sign in again)", "Facebook - Ann",
                                  "Instagram - cat (Cat C)", "Instagram - dan", "Twitter - bea"}));

    // The second entry is "Facebook - Ann". Removing it deletes only that account's key; its data
    // source stays.
    ASSERT_TRUE(model.Remove(model.Entries()[1]));
    EXPECT_FALSE(TestStore::KeyExists("Facebook\\Accounts\\555"));
    EXPECT_TRUE(TestStore::KeyExists("Facebook\\Accounts\\556"));
    EXPECT_TRUE(TestStore::KeyExists("DataSources\\{fb}"));
    // An entry with an empty id removes nothing, and the Twitter account stays.
    EXPECT_FALSE(model.Remove({SignInService::Twitter, "", "Twitter - "}));
    EXPECT_TRUE(TestStore::KeyExists("Twitter\\Accounts\\9"));
}

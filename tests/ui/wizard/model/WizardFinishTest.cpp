/*
 * Runs WizardFinish, which turns a WizardPlan into data sources, subframes and frames in the
 * settings store. Each test starts from its own TempProfile and seeds it through TestStore with
 * accounts or old frames. It then runs Finish with a seeded std::mt19937 and the shipped English
 * texts, and reads the result back through Integer, Text, SubKeys and FrameStore. The tests cover
 * the counts per set of answers, separate Facebook sources, the values written for one folder, the
 * photo-mode cycle and the random count ranges. They also cover old frames, stores that refuse the
 * write, unusable monitors and whether a seed gives the same result again.
 */
#include "WizardFinish.h"

#include "DataSourceType.h"
#include "FrameLayouts.h"
#include "FrameStore.h"
#include "SettingsTextFormat.h"
#include "ShippedEnglish.h"
#include "TSafeRegistry.h"
#include "TempProfile.h"
#include "TestStore.h"
#include "WizardStoreReads.h"
#include "WriteLockHolder.h"

#include <QMap>
#include <QSet>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>
#include <random>

namespace {

// Builds a new generator on each call, so one seed always feeds the same draws. The default seed 7
// is used where the random choices don't matter.
WizardFinishResult Finish(const WizardPlan& plan, unsigned seed = 7) {
    std::mt19937 random(seed);
    return WizardFinish(Store(), ShippedEnglish(), random).Finish(plan);
}

// The birthdays subframe later expects this uid, 1001, as its source and this name as its own
// name.
void AddFacebookAccount(const QString& uid, const QString& name) {
    TestStore::Write(QStringLiteral("Facebook\\Accounts\\") + uid, {{"name", name}});
}

QString FramePath(OutputMode output, const QString& frame) {
    return FrameStore::FramesKey(output) + QLatin1Char('\\') + frame;
}

// The key below a subframe that holds its type's values.
QString TypeKey(const QString& subFrame) {
    // The subframe's stored type is the name of the key under it, so subframe "{A}" with type 3
    // reads from "SubFrames\{A}\3".
    const int type = Integer(QStringLiteral("SubFrames\\") + subFrame, QStringLiteral("type"));
    return QStringLiteral("SubFrames\\%1\\%2").arg(subFrame).arg(type);
}

QString PhotosKey(const QString& subFrame) {
    return TypeKey(subFrame) + QStringLiteral("\\GeneralPhotos");
}

QList<StoredFrame> FramesOf(OutputMode output) {
    return FrameStore(Store()).Frames(output);
}

// Keeps the planned types in the result's order; the test sorts them before comparing.
QList<int> PlannedTypes(const QList<WizardPlannedSubFrame>& planned) {
    QList<int> types;
    for (const WizardPlannedSubFrame& subFrame : planned) types << subFrame.type;
    return types;
}

// Me, me tagged and friends, each in a source of its own, one photo subframe each, no birthdays.
void SeparateFacebookChoices(WizardPlan& plan) {
    // With allInOne false, the three photo choices are expected to give three sources of one
    // subframe each (three type 1 entries, see FacebookOneSourcePerChoice).
    plan.facebook.selected = true;
    plan.facebook.birthdays = false;
    plan.facebook.photoModes = 1;
    plan.facebook.allInOne = false;
    plan.facebook.me = true;
    plan.facebook.meTagged = true;
    plan.facebook.friends = true;
}

// Two monitors side by side: the right one starts at x 1280, where the left one ends.
const QRect Left1280(0, 0, 1280, 1024);
const QRect Right1920(1280, 0, 1920, 1080);

struct FinishCase {
    const char* name;
    std::function<void(WizardPlan&)> answers;
    // How many keys DataSources holds after the finish.
    int sources;
    QList<int> plannedTypes;  // as planned, before any reordering for a second monitor
    // Frames expected per output, one for each monitor when that output is on.
    int desktopFrames;
    int screenSaverFrames;
};

class WizardFinishCases : public testing::TestWithParam<FinishCase> {};

// Each case's sources, planned subframes and frames; every frame has a subframe key of its own
// for every planned subframe, pointing at one of the new sources.
TEST_P(WizardFinishCases, WritesTheSourcesAndOneFramePerMonitorWithItsOwnSubFrames) {
    const FinishCase& c = GetParam();
    TempProfile profile;
    AddFacebookAccount(QStringLiteral("1001"), QStringLiteral("Ann Example"));
    TestStore::Write(QStringLiteral("Instagram\\Accounts\\ig42"), {{"username", "ann"}});
    TestStore::Write(QStringLiteral("Twitter\\Accounts\\777"), {{"screen_name", "ann"}});
    WizardPlan plan;
    plan.monitors = {Left1280, Right1920};
    c.answers(plan);

    std::mt19937 random(3);
    WizardFinish finish(Store(), ShippedEnglish(), random);
    const WizardFinishResult result = finish.Finish(plan);
    // The failure text is streamed so that a refused write says why.
    ASSERT_TRUE(result.written) << result.failure.toStdString();

    const QStringList sources = SubKeys(QStringLiteral("DataSources"));
    EXPECT_EQ(sources.size(), c.sources);
    QList<int> planned = PlannedTypes(result.planned);
    QList<int> expected = c.plannedTypes;
    // Both lists are sorted, so the types compare as a multiset whatever order Finish reports them
    // in.
    std::sort(planned.begin(), planned.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(planned, expected);
    for (const WizardPlannedSubFrame& subFrame : result.planned) {
        // Birthdays point at the Facebook account's uid and carry its name, not a data source key.
        if (subFrame.type == FacebookBirthdaysSubFrame) {
            EXPECT_EQ(subFrame.source, "1001");
            EXPECT_EQ(subFrame.name, "Ann Example");
        } else {
            EXPECT_TRUE(sources.contains(subFrame.source)) << subFrame.source.toStdString();
        }
    }

    QSet<QString> allSubFrames;
    for (const auto& [output, count] : {std::pair{OutputMode::DesktopBackground, c.desktopFrames},
                                        std::pair{OutputMode::ScreenSaver, c.screenSaverFrames}}) {
        const QList<StoredFrame> frames = FramesOf(output);
        ASSERT_EQ(frames.size(), count);
        for (const StoredFrame& frame : frames) {
            EXPECT_TRUE(frame.enabled);
            // Each frame must carry one subframe for every planned entry, so a plan of four types
            // gives four subframes per frame.
            EXPECT_EQ(frame.subFramesOrder.size(), c.plannedTypes.size());
            for (const QString& subFrame : frame.subFramesOrder) {
                // A subframe key seen twice, in the same output or across outputs, fails here.
                EXPECT_FALSE(allSubFrames.contains(subFrame)) << "shared between frames";
                allSubFrames.insert(subFrame);
                const int type = Integer("SubFrames\\" + subFrame, "type");
                // A birthdays subframe stores its account under "uid"; any other type stores
                // "dataSourceGUID".
                const QString source = type == FacebookBirthdaysSubFrame
                                           ? Text(TypeKey(subFrame), "uid")
                                           : Text(TypeKey(subFrame), "dataSourceGUID");
                EXPECT_TRUE(source == "1001" || sources.contains(source)) << source.toStdString();
            }
        }
    }
    // No SubFrames key may exist that no frame lists.
    EXPECT_EQ(SubKeys(QStringLiteral("SubFrames")).size(), allSubFrames.size());
    // For example, the last case plans 11 types over 2 + 2 frames, so 44 subframe keys.
    EXPECT_EQ(allSubFrames.size(), c.plannedTypes.size() * (c.desktopFrames + c.screenSaverFrames));
}

// How many planned subframes show each source.
QMap<QString, int> PlannedPerSource(const QList<WizardPlannedSubFrame>& planned) {
    // A birthdays entry is counted under the account uid it carries.
    QMap<QString, int> count;
    for (const WizardPlannedSubFrame& subFrame : planned) ++count[subFrame.source];
    return count;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, WizardFinishCases,
    testing::Values(
        FinishCase{"FacebookAllInOneWithBirthdaysOnTheDesktop",
                   [](WizardPlan& plan) {
                       // Screensaver off and Facebook on with every other answer as WizardPlan
                       // starts it: one source, three type 1 entries, one type 0, and two desktop
                       // frames.
                       plan.screenSaver = false;
                       plan.facebook.selected = true;
                   },
                   1,
                   {1, 1, 1, 0},
                   2,
                   0},
        FinishCase{"FacebookOneSourcePerChoice",
                   [](WizardPlan& plan) {
                       plan.screenSaver = false;
                       SeparateFacebookChoices(plan);
                   },
                   3,
                   {1, 1, 1},
                   2,
                   0},
        FinishCase{"FacebookBirthdaysAloneMakeNoPhotoSource",
                   [](WizardPlan& plan) {
                       // Only the screensaver and Facebook birthdays are expected to remain, so no
                       // source is written and a single type 0 entry is planned.
                       plan.desktopBackground = false;
                       plan.facebook.selected = true;
                       plan.facebook.meTagged = false;
                       plan.facebook.friends = false;
                   },
                   0,
                   {0},
                   0,
                   2},
        FinishCase{"InstagramTagsAloneWithoutTagsMakeNothing",
                   [](WizardPlan& plan) {
                       // Instagram is left with tags alone and no tag, so only the one RSS address
                       // makes a source (type 5).
                       plan.instagram.selected = true;
                       plan.instagram.allInOne = false;
                       plan.instagram.popular = false;
                       plan.instagram.feed = false;
                       plan.rss = true;
                       plan.rssAddresses = {"http://127.0.0.1:9/a.xml"};
                   },
                   1,
                   {5},
                   2,
                   2},
        FinishCase{"InstagramSeparateTwitterPinterestRssAndFolders",
                   [](WizardPlan& plan) {
                       // Eleven planned entries, among them one type 5 for each of the two RSS
                       // addresses and one type 3 for the one folder.
                       plan.instagram.selected = true;
                       plan.instagram.photoModes = 2;
                       plan.instagram.allInOne = false;
                       plan.instagram.tagList = {"sea", "sky"};
                       plan.twitter = true;
                       plan.pinterest = true;
                       plan.pinterestPaths = {"ann/boats", "ann"};
                       plan.rss = true;
                       plan.rssAddresses = {"http://127.0.0.1:9/a.xml", "http://127.0.0.1:9/b.xml"};
                       plan.computerPhotos = true;
                       plan.computerFolders = {"/home/ann/Pictures"};
                   },
                   8,
                   {2, 2, 2, 2, 2, 2, 7, 6, 5, 5, 3},
                   2,
                   2}),
    [](const testing::TestParamInfo<FinishCase>& info) { return std::string(info.param.name); });

// One monitor and one account: each separate choice must get a source of its own with one planned
// subframe.
TEST(WizardFinish, SeparateFacebookChoicesEachGetTheirOwnSourceAndSubFrame) {
    TempProfile profile;
    AddFacebookAccount(QStringLiteral("1001"), QStringLiteral("Ann"));
    WizardPlan plan;
    plan.monitors = {Right1920};
    SeparateFacebookChoices(plan);
    const WizardFinishResult result = Finish(plan);
    ASSERT_TRUE(result.written);
    const QMap<QString, int> perSource = PlannedPerSource(result.planned);
    ASSERT_EQ(perSource.size(), 3);
    QSet<QString> choices;
    for (const QString& source : perSource.keys()) {
        EXPECT_EQ(perSource[source], 1);
        const QString key = QStringLiteral("DataSources\\") + source;
        EXPECT_EQ(Integer(key, "type"), FacebookPhotosSource);
        EXPECT_EQ(Text(key, "uid"), "1001");
        // Exactly one of the four check flags may be set in each source.
        const int checked = Integer(key, "checkMe") + Integer(key, "checkMeTagged") +
                            Integer(key, "checkFriends") + Integer(key, "checkFriendsTagged");
        EXPECT_EQ(checked, 1) << "one choice per source";
        choices << Text(key, "notes");
    }
    // The notes come from the shipped English texts, one distinct text per choice.
    EXPECT_EQ(choices, (QSet<QString>{"My photos", "Photos of me", "My friends' photos"}));
}

// One computer photos folder on two monitors, both outputs.
TEST(WizardFinish, OneFolderOnBothOutputsOfTwoMonitors) {
    TempProfile profile;
    WizardPlan plan;
    plan.computerPhotos = true;
    plan.computerFolders = {QStringLiteral("/home/ann/Pictures")};
    plan.facebook.selected = false;
    plan.monitors = {Left1280, Right1920};
    // A fixed time for the plan, which the notes text starts with "Added by the wizard on "
    // before.
    plan.now = QDateTime(QDate(2026, 12, 13), QTime(16, 0));
    const WizardFinishResult result = Finish(plan);
    ASSERT_TRUE(result.written) << result.failure.toStdString();

    const QStringList sources = SubKeys(QStringLiteral("DataSources"));
    ASSERT_EQ(sources.size(), 1);
    const QString source = QStringLiteral("DataSources\\") + sources[0];
    EXPECT_EQ(Integer(source, "type"), ComputerPhotosSource);
    EXPECT_EQ(Integer(source, "checkInterval"), 300000);
    EXPECT_EQ(Integer(source, "orderByDate"), 1);
    EXPECT_EQ(Integer(source, "orderRandom"), 0);
    EXPECT_EQ(Integer(source, "orderByList"), 0);
    EXPECT_TRUE(Text(source, "notes").startsWith("Added by the wizard on "));
    const QStringList folders = SubKeys(source);
    ASSERT_EQ(folders.size(), 1);
    EXPECT_EQ(Text(source, "directoriesOrder"), folders[0]);
    EXPECT_EQ(Text(source + "\\" + folders[0], "directory"), "/home/ann/Pictures");
    TSafeRegistry folder(Store());
    // The folder key must hold the "directory" value and nothing else.
    ASSERT_TRUE(folder.OpenKey(source + "\\" + folders[0], false));
    EXPECT_EQ(folder.GetValueNames(), QStringList{"directory"});

    EXPECT_EQ(Integer("DesktopBackground", "enabled"), 1);
    EXPECT_EQ(Integer("DesktopBackground", "brightness"), 80);
    EXPECT_EQ(Integer("ScreenSaver", "enabled"), 1);
    // One planned entry: type 3, the only source and an empty name.
    ASSERT_EQ(result.planned, (QList<WizardPlannedSubFrame>{{3, sources[0], {}}}));

    QList<int> photoModes;
    for (const OutputMode output : {OutputMode::DesktopBackground, OutputMode::ScreenSaver}) {
        const QList<StoredFrame> frames = FramesOf(output);
        ASSERT_EQ(frames.size(), 2);
        QList<QRect> rectangles;
        for (const StoredFrame& frame : frames) {
            const QString key = FramePath(output, frame.key);
            rectangles << QRect(Integer(key, "left"), Integer(key, "top"), Integer(key, "width"),
                                Integer(key, "height"));
            EXPECT_EQ(Integer(key, "enabled"), 1);
            const QString background = key + "\\Background";
            // Each frame's Background key carries these values, checked for both frames of both
            // outputs.
            EXPECT_EQ(Integer(background, "type"), 3);
            EXPECT_EQ(Integer(background, "backgroundColor"), 0xFFFFFF);
            EXPECT_EQ(Integer(background, "backgroundPhotoOpacity"), 100);
            EXPECT_EQ(Integer(background, "backgroundDataSourceSubframeOrType"), 1);
            EXPECT_EQ(Integer(background, "backgroundDataSourceRandom"), 1);
            EXPECT_EQ(Integer(background, "backgroundTransparentBorder"), 0);
            EXPECT_EQ(Text(background, "photoFileName"), "");
            ASSERT_EQ(frame.subFramesOrder.size(), 1);
            const QString subFrame = frame.subFramesOrder[0];
            EXPECT_EQ(Integer("SubFrames\\" + subFrame, "type"), 3);
            EXPECT_EQ(Integer("SubFrames\\" + subFrame, "enabled"), 1);
            EXPECT_EQ(Text(TypeKey(subFrame), "dataSourceGUID"), sources[0]);
            // Modes are gathered desktop first, then screensaver, in the store's frame order, and
            // put into monitor order below.
            photoModes << Integer(PhotosKey(subFrame), "photoMode");
        }
        // The frames in the store's key order; monitor order is told by the rectangles.
        if (rectangles[0] != Left1280) {
            std::swap(rectangles[0], rectangles[1]);
            photoModes.swapItemsAt(photoModes.size() - 2, photoModes.size() - 1);
        }
        EXPECT_EQ(rectangles, (QList<QRect>{Left1280, Right1920}));
    }
    // The modes cycle 0, 1, 2 over the photo subframes in the order made: desktop left 0, desktop
    // right 1, screensaver left 2, screensaver right 0.
    EXPECT_EQ(photoModes, (QList<int>{0, 1, 2, 0}));
}

// Two Facebook photo subframes and the birthdays on one monitor: the first four photo subframes
// made take the modes 0, 1 (the desktop's), then 2, 0 (the screensaver's); the birthdays take none.
TEST(WizardFinish, PhotoModesCycleOverThePhotoSubFramesMade) {
    TempProfile profile;
    AddFacebookAccount(QStringLiteral("1001"), QStringLiteral("Ann"));
    WizardPlan plan;
    plan.facebook.selected = true;
    plan.facebook.photoModes = 2;
    plan.monitors = {Right1920};
    // photoModes 2 gives each frame two Facebook photo subframes next to the birthdays.
    ASSERT_TRUE(Finish(plan).written);
    const QMap<OutputMode, QList<int>> expected{{OutputMode::DesktopBackground, {0, 1}},
                                                {OutputMode::ScreenSaver, {0, 2}}};
    for (const OutputMode output : expected.keys()) {
        const QList<StoredFrame> frames = FramesOf(output);
        ASSERT_EQ(frames.size(), 1);
        QList<int> modes;
        for (const QString& subFrame : frames[0].subFramesOrder)
            if (Integer("SubFrames\\" + subFrame, "type") == FacebookPhotosSubFrame)
                modes << Integer(PhotosKey(subFrame), "photoMode");
        // Sorted, because the frame's order of its subframes need not be the order they were made
        // in.
        std::sort(modes.begin(), modes.end());
        EXPECT_EQ(modes, expected[output]) << int(output);
    }
}

// On a 1920 x 1080 monitor: a grid takes 13 to 39 photos, another photo subframe 7 to 21 and an
// RSS subframe 6 to 18 items; over many seeds every end of each range is reached.
TEST(WizardFinish, CountsOnAFullHdMonitorCoverTheirWholeRanges) {
    TempProfile profile;
    WizardPlan plan;
    plan.screenSaver = false;
    plan.rss = true;
    for (int i = 0; i < 6; ++i) plan.rssAddresses << QStringLiteral("http://127.0.0.1:9/%1").arg(i);
    plan.computerPhotos = true;
    plan.computerFolders = {QStringLiteral("/home/ann/Pictures")};
    plan.monitors = {Right1920};
    // All 200 runs write into one profile, so the scan below reads every SubFrames key the runs
    // left there.
    for (unsigned seed = 1; seed <= 200; ++seed) ASSERT_TRUE(Finish(plan, seed).written);

    QMap<QString, QPair<int, int>> seen;  // kind: lowest, highest
    // Keeps the lowest and highest value seen for each kind; the first value seen sets both.
    const auto note = [&](const QString& kind, int value) {
        auto it = seen.find(kind);
        if (it == seen.end()) it = seen.insert(kind, {value, value});
        it->first = qMin(it->first, value);
        it->second = qMax(it->second, value);
    };
    for (const QString& subFrame : SubKeys(QStringLiteral("SubFrames"))) {
        const QString photos = PhotosKey(subFrame);
        // A subframe with photoMode 1 counts as a grid; every other one, RSS subframes included,
        // counts as "other".
        note(Integer(photos, "photoMode") == 1 ? "grid" : "other",
             Integer(photos, "numberOfPhotos"));
        if (Integer("SubFrames\\" + subFrame, "type") == RssSubFrame)
            note("rss", Integer(TypeKey(subFrame), "rssMaximumItems"));
    }
    // Each top is three times its bottom: 13 to 39, 7 to 21 and 6 to 18.
    EXPECT_EQ(seen.value("grid"), qMakePair(13, 39));
    EXPECT_EQ(seen.value("other"), qMakePair(7, 21));
    EXPECT_EQ(seen.value("rss"), qMakePair(6, 18));
}

TEST(WizardFinish, OldScreenSaverFramesAreSwitchedOffAndKept) {
    TempProfile profile;
    TestStore::AddFrame(OutputMode::ScreenSaver, QStringLiteral("{OLD-1}"), true);
    // Two old screensaver frames, one added with true and one with std::nullopt, plus a logon
    // frame that the finish must leave alone.
    TestStore::AddFrame(OutputMode::ScreenSaver, QStringLiteral("{OLD-2}"), std::nullopt);
    TestStore::AddFrame(OutputMode::Logon, QStringLiteral("{LOGON}"), true);
    std::mt19937 random(1);
    WizardFinish finish(Store(), ShippedEnglish(), random);
    WizardPlan plan;
    plan.computerPhotos = true;
    plan.computerFolders = {QStringLiteral("/home/ann/Pictures")};
    plan.monitors = {Right1920};

    plan.screenSaver = false;
    // FramesFound looks only at the outputs the plan turns on, and the desktop has no frame here.
    EXPECT_FALSE(finish.FramesFound(plan)) << "the desktop has none";
    plan.screenSaver = true;
    EXPECT_TRUE(finish.FramesFound(plan));

    ASSERT_TRUE(finish.Finish(plan).written);
    const QList<StoredFrame> frames = FramesOf(OutputMode::ScreenSaver);
    // The two old frames are kept and one new frame is added for the one monitor.
    ASSERT_EQ(frames.size(), 3);
    for (const QString old : {"{OLD-1}", "{OLD-2}"})
        EXPECT_EQ(Integer(FramePath(OutputMode::ScreenSaver, old), "enabled"), 0)
            << old.toStdString();
    EXPECT_EQ(Integer(FramePath(OutputMode::Logon, "{LOGON}"), "enabled"), 1);
}

// A store that stops taking writes from a point on, as a disk that fills up halfway through: a
// trigger of the file refuses every new Background key, so the sources, the subframes and the
// old frames' switch are written before the refusal.
class RefusalHalfwayThrough {
public:
    // A second connection to the same SQLite file adds a trigger that aborts any insert into keys
    // named Background. Holds() is true only if both the open and the CREATE TRIGGER succeeded.
    explicit RefusalHalfwayThrough(const QString& path) {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) ==
            SQLITE_OK)
            m_holds = sqlite3_exec(m_db,
                                   "CREATE TRIGGER full_disk BEFORE INSERT ON keys "
                                   "WHEN NEW.name = 'Background' "
                                   "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END",
                                   nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // Drops the trigger so that later writes to the file succeed again.
    ~RefusalHalfwayThrough() {
        sqlite3_exec(m_db, "DROP TRIGGER IF EXISTS full_disk", nullptr, nullptr, nullptr);
        sqlite3_close_v2(m_db);
    }
    bool Holds() const { return m_holds; }

private:
    sqlite3* m_db = nullptr;
    bool m_holds = false;
};

struct Refusal {
    const char* name;
    // start puts the refusal in place and hands its owner back through a type-erased
    // std::shared_ptr. The refusal ends when that pointer is released. It returns whether the
    // refusal holds.
    std::function<bool(const QString& path, std::shared_ptr<void>& refusal)> start;
};

// A store that refuses the write, at its start or halfway through, keeps every byte it had; the
// user is told that nothing changed, and the next try lands with the looks starting afresh.
TEST(WizardFinish, AStoreThatRefusesTheWriteIsLeftAsItWas) {
    const Refusal refusals[] = {
        {"held by another program",
         [](const QString& path, std::shared_ptr<void>& refusal) {
             auto holder = std::make_shared<WriteLockHolder>(path);
             refusal = holder;
             return holder->Holds();
         }},
        {"full halfway through",
         [](const QString& path, std::shared_ptr<void>& refusal) {
             auto full = std::make_shared<RefusalHalfwayThrough>(path);
             refusal = full;
             return full->Holds();
         }},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        TempProfile profile;
        // A short wait for the lock, so the held lock makes Finish give up quickly.
        const ShortBusyTimeout busyTimeout(150);
        TestStore::AddFrame(OutputMode::DesktopBackground, QStringLiteral("{OLD}"), true);
        TestStore::Write(QStringLiteral("DesktopBackground"), {{"brightness", 0}});
        // The whole store as text, so any change at all by the refused write is seen.
        const std::optional<QString> before = ExportSettings(Store(), QString());
        ASSERT_TRUE(before);

        std::mt19937 random(1);
        WizardFinish finish(Store(), ShippedEnglish(), random);
        WizardPlan plan;
        plan.computerPhotos = true;
        plan.computerFolders = {QStringLiteral("/home/ann/Pictures")};
        plan.monitors = {Left1280, Right1920};
        {
            // The refusal lives only within this block; leaving it releases the lock or drops the
            // trigger before the second try.
            std::shared_ptr<void> refusing;
            ASSERT_TRUE(refusal.start(profile.SettingsDatabase(), refusing));
            const WizardFinishResult result = finish.Finish(plan);
            EXPECT_FALSE(result.written);
            // A refused write reports no planned subframes.
            EXPECT_TRUE(result.planned.isEmpty());
            EXPECT_TRUE(result.failure.contains("could not be saved, so nothing was changed"))
                << result.failure.toStdString();
        }
        EXPECT_EQ(ExportSettings(Store(), QString()), before);

        // The same WizardFinish object tries again. Modes {0, 1} on the two new desktop frames
        // show that the cycle starts over rather than going on from the failed try.
        const WizardFinishResult again = finish.Finish(plan);
        ASSERT_TRUE(again.written) << again.failure.toStdString();
        // The old frame is switched off only by the write that succeeds.
        EXPECT_EQ(Integer(FramePath(OutputMode::DesktopBackground, "{OLD}"), "enabled"), 0);
        QList<int> modes;
        for (const StoredFrame& frame : FramesOf(OutputMode::DesktopBackground))
            if (frame.key != "{OLD}")
                modes << Integer(PhotosKey(frame.subFramesOrder[0]), "photoMode");
        std::sort(modes.begin(), modes.end());
        EXPECT_EQ(modes, (QList<int>{0, 1}));
    }
}

// Without a monitor of some size for the chosen outputs nothing is written, not even the old
// frames' switch.
TEST(WizardFinish, NoMonitorToPutFramesOnChangesNothing) {
    TempProfile profile;
    TestStore::AddFrame(OutputMode::DesktopBackground, QStringLiteral("{OLD}"), true);
    const std::optional<QString> before = ExportSettings(Store(), QString());
    WizardPlan plan;
    plan.computerPhotos = true;
    plan.computerFolders = {QStringLiteral("/home/ann/Pictures")};
    for (const QList<QRect>& monitors :
         {QList<QRect>{}, QList<QRect>{Left1280, QRect(0, 0, 0, 0)}}) {
        plan.monitors = monitors;
        const WizardFinishResult result = Finish(plan);
        EXPECT_FALSE(result.written) << monitors.size();
        EXPECT_TRUE(result.failure.contains("No screen was found")) << result.failure.toStdString();
        EXPECT_EQ(ExportSettings(Store(), QString()), before);
    }
}

// What the frames show, with the new keys' names left out: per frame in monitor order, each
// subframe's feed and looks in the frame's order.
QStringList FramesShown(unsigned seed) {
    TempProfile profile;
    WizardPlan plan;
    plan.rss = true;
    plan.rssAddresses = {"http://127.0.0.1:9/a", "http://127.0.0.1:9/b", "http://127.0.0.1:9/c",
                         "http://127.0.0.1:9/d"};
    plan.monitors = {Left1280, Right1920};
    // An empty list marks a finish that wrote nothing.
    if (!Finish(plan, seed).written) return {};
    QStringList shown;
    for (const OutputMode output : {OutputMode::DesktopBackground, OutputMode::ScreenSaver}) {
        QMap<int, QString> byLeft;
        for (const StoredFrame& frame : FramesOf(output)) {
            QStringList subFrames;
            for (const QString& subFrame : frame.subFramesOrder) {
                const QString type = TypeKey(subFrame);
                const QString photos = PhotosKey(subFrame);
                // One line per subframe: the feed's address and its item count and looks. Key
                // names are left out because they change between runs.
                subFrames << QStringLiteral("%1 items %2 mode %3 photos %4 random %5 rotation %6")
                                 .arg(Text("DataSources\\" + Text(type, "dataSourceGUID"), "url"))
                                 .arg(Integer(type, "rssMaximumItems"))
                                 .arg(Integer(photos, "photoMode"))
                                 .arg(Integer(photos, "numberOfPhotos"))
                                 .arg(Integer(photos, "random"))
                                 .arg(Integer(photos, "rotation"));
            }
            // The map sorts frames by their left edge, putting them in monitor order. Desktop
            // frames come before screensaver frames, four lines for two monitors.
            byLeft.insert(Integer(FramePath(output, frame.key), "left"), subFrames.join("; "));
        }
        shown << byLeft.values();
    }
    return shown;
}

TEST(WizardFinish, TheSameSeedGivesTheSameFramesAndAnotherSeedAnotherOrder) {
    const QStringList first = FramesShown(11);
    ASSERT_EQ(first.size(), 4);
    EXPECT_EQ(FramesShown(11), first);
    // Seed 12 is expected to give a result that differs from seed 11's.
    EXPECT_NE(FramesShown(12), first);
}

}  // namespace

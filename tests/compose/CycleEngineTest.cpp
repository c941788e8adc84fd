// A whole cycle of the engine offscreen: the store's frames over a computer photos source with
// real picture files, rendered by the worker pool into the scene.
#include "CycleEngine.h"

#include "DataModuleFixture.h"
#include "FileTree.h"
#include "TempProfile.h"
#include "TestStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSignalSpy>

#include <new>

#include <gtest/gtest.h>

namespace {

// The data module as the engine sees it: the entries the test makes, real folders.
class TestHost : public ComposeHost {
public:
    explicit TestHost(const TempProfile& profile) : m_module(profile.DataFolder()) {}

    TDataSourceList& AddComputerPhotos(const QString& key, const QStringList& files) {
        TDataSourceList entry;
        entry.key = key;
        entry.inUse = true;
        entry.settingsKey =
            std::make_shared<TSafeRegistry>(TestStore::AddDataSource(key, ComputerPhotosSource));
        for (const QString& file : files) entry.computerPhotos.append({file, {}});
        m_module.entries.append(entry);
        return m_module.entries.last();
    }

    TDataSourceList& AddTrends(const QString& key, const QList<TTwitterTrendsTrend>& trends) {
        TDataSourceList entry;
        entry.key = key;
        entry.inUse = true;
        entry.settingsKey = std::make_shared<TSafeRegistry>(
            TestStore::AddDataSource(key, TwitterTrendsSource, {{"woeidLocation", "Lisbon"}}));
        entry.twitterTrends.trends = trends;
        m_module.entries.append(entry);
        return m_module.entries.last();
    }

    // A Facebook photos source signing in with the account uid, with one cached picture of the
    // colour.
    TDataSourceList& AddFacebookPhotos(const QString& key, const QString& uid, QColor colour) {
        TDataSourceList entry;
        entry.key = key;
        entry.inUse = true;
        entry.settingsKey = std::make_shared<TSafeRegistry>(
            TestStore::AddDataSource(key, FacebookPhotosSource, {{"uid", uid}}));
        TFacebookPhoto photo;
        photo.cache_name = "FB" + uid;
        QImage picture(64, 64, QImage::Format_RGB32);
        picture.fill(colour);
        EXPECT_TRUE(picture.save(Folders().facebookImages + photo.cache_name + ".png"));
        entry.facebookPhotos = {photo};
        m_module.entries.append(entry);
        return m_module.entries.last();
    }

    TDataSourceList* FindSource(const QString& key) override {
        if (key == failingSource) throw std::bad_alloc();
        return m_module.FindDataSource(key);
    }
    bool SourceHasContent(const QString& key) override {
        if (key == failingSource) return true;
        const TDataSourceList* entry = FindSource(key);
        return entry &&
               (!entry->twitterTrends.trends.isEmpty() ||
                std::any_of(entry->computerPhotos.begin(), entry->computerPhotos.end(),
                            [](const TComputerPhoto& p) { return QFileInfo::exists(p.path); }));
    }
    const DataFolders& Folders() const override { return m_module.Folders(); }
    QString Translate(const QString& key, const QStringList&) const override { return key; }
    bool FindFacebookAccount(qint64 uid, TFacebookAccount& account) const override {
        if (uid == 0 || uid != facebookAccount.uid) return false;
        account = facebookAccount;
        return true;
    }
    QImage TemplatePicture(const QString& name) override {
        return QImage(QStringLiteral(TILEVISTA_BIN_DIR) + "/images/polaroid/" + name);
    }
    QRandomGenerator& Random() override { return m_random; }
    TDateTime Now() const override { return 45000; }

    TFacebookAccount facebookAccount;
    // A source whose entry cannot be had: looking it up throws, as running out of memory would.
    QString failingSource;

private:
    DataModuleFixture m_module;
    QRandomGenerator m_random{17};
};

QString Photo(const TempProfile& profile, const QString& name, QColor colour) {
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = profile.Root() + "/photos/" + name;
    QDir().mkpath(profile.Root() + "/photos");
    EXPECT_TRUE(image.save(path));
    return path;
}

// Runs one cycle to its end; false when it did not end within the bound.
bool RunCycle(CycleEngine& engine, bool& produced) {
    QSignalSpy completed(&engine, &CycleEngine::cycleCompleted);
    engine.StartCycle(true);
    QElapsedTimer waited;
    waited.start();
    while (completed.isEmpty() && waited.elapsed() < 20000) QCoreApplication::processEvents();
    if (completed.isEmpty()) return false;
    produced = completed.first().at(1).toBool();
    return true;
}

}  // namespace

// With the effects on (the window in view) each photo comes in by steps; the cycle ends with
// the same scene.
TEST(CycleEngine, AGridOfLocalPhotosOverAColourIsComposed) {
    for (const bool effects : {false, true}) {
        SCOPED_TRACE(effects ? "with effects" : "without effects");
        TempProfile profile;
        TestHost host(profile);
        host.AddComputerPhotos(
            "{pc}", {Photo(profile, "a.png", Qt::red), Photo(profile, "b.png", Qt::blue),
                     Photo(profile, "c.png", Qt::green), Photo(profile, "d.png", Qt::yellow)});
        TestStore::AddFrame(OutputMode::DesktopBackground, "{F}", true, {"{S}"});
        TestStore::Write("DesktopBackground\\Frames\\{F}",
                         {{"left", 100}, {"top", 50}, {"width", 400}, {"height", 300}});
        TestStore::Write("DesktopBackground\\Frames\\{F}\\Background",
                         {{"type", 1}, {"backgroundColor", 0x000080}});  // dark red
        TestStore::AddSubFrame("{S}", true, 3, "{pc}");
        TestStore::Write("SubFrames\\{S}\\3\\GeneralPhotos",
                         {{"photoMode", 1}, {"numberOfPhotos", 4}});

        RenderPool pool(2);
        CycleEngine engine(OutputMode::DesktopBackground, host, pool, QRect(0, 0, 640, 480));
        engine.LoadFrames();
        engine.SetEffects(effects);
        QSignalSpy changes(&engine, &CycleEngine::sceneChanged);
        bool produced = false;
        ASSERT_TRUE(RunCycle(engine, produced));
        EXPECT_TRUE(produced);
        // The cycle's start (with its colour background) and each photo; with effects at least
        // one step before each photo (seven when it fades or grows).
        if (effects)
            EXPECT_GE(changes.size(), 1 + 4 * 2);
        else
            EXPECT_EQ(changes.size(), 1 + 4);
        const QImage snapshot = engine.Snapshot();
        ASSERT_EQ(snapshot.size(), QSize(640, 480));
        EXPECT_EQ(snapshot.pixelColor(5, 5), QColor(Qt::white)) << "outside the frame";
        EXPECT_EQ(snapshot.pixelColor(101, 51), QColor(128, 0, 0)) << "the frame's background";
        // Four photos in a 2 × 2 grid of 150-pixel cells, centred: cells start at x 150 and 300,
        // y 50 and 200; each photo is 150 × 113, centred in its cell.
        QSet<QRgb> seen;
        for (const QPoint cell :
             {QPoint(150, 50), QPoint(150, 200), QPoint(300, 50), QPoint(300, 200)})
            seen.insert(snapshot.pixel(cell + QPoint(75, 75)) & 0xffffff);
        EXPECT_EQ(seen, (QSet<QRgb>{0xff0000, 0x0000ff, 0x00ff00, 0xffff00}));
        EXPECT_EQ(engine.GetScene().PictureOrder().size(), 5);  // background and four photos
        // Each photo as scaled for its cell, for the next cycles and the next run.
        EXPECT_EQ(QDir(profile.CacheHome() + "/Tilevista/scaled").entryList(QDir::Files).size(), 4);
    }
}

TEST(CycleEngine, PhotosThatCannotBeReadStillCompleteTheCycle) {
    TempProfile profile;
    TestHost host(profile);
    const QString good = Photo(profile, "good.png", Qt::red);
    const QString zero = profile.Root() + "/photos/zero.jpg";
    WriteTestFile(zero, QByteArray());
    const QString cut = profile.Root() + "/photos/cut.jpg";
    WriteTestFile(cut, QByteArray("\xff\xd8\xff\xe0 not much of a picture", 26));
    const QString garbage = profile.Root() + "/photos/garbage.png";
    WriteTestFile(garbage, QByteArray(500, 'x'));
    host.AddComputerPhotos("{pc}", {good, zero, cut, garbage});
    TestStore::AddFrame(OutputMode::DesktopBackground, "{F}", true, {"{S}"});
    TestStore::Write("DesktopBackground\\Frames\\{F}",
                     {{"left", 0}, {"top", 0}, {"width", 400}, {"height", 100}});
    TestStore::Write("DesktopBackground\\Frames\\{F}\\Background", {{"type", 0}});
    TestStore::AddSubFrame("{S}", true, 3, "{pc}");
    TestStore::Write("SubFrames\\{S}\\3\\GeneralPhotos", {{"photoMode", 2}, {"numberOfPhotos", 4}});

    RenderPool pool(2);
    CycleEngine engine(OutputMode::DesktopBackground, host, pool, QRect(0, 0, 400, 100));
    engine.LoadFrames();
    bool produced = false;
    QElapsedTimer took;
    took.start();
    ASSERT_TRUE(RunCycle(engine, produced)) << "a failed picture stalled the cycle";
    EXPECT_TRUE(produced);
    EXPECT_EQ(engine.GetScene().PictureOrder().size(), 1) << "only the good photo shows";
}

TEST(CycleEngine, AFrameWithNothingToShowCompletesAtOnce) {
    TempProfile profile;
    TestHost host(profile);
    TestStore::AddFrame(OutputMode::DesktopBackground, "{Empty}", true, {});
    TestStore::AddFrame(OutputMode::DesktopBackground, "{Off}", false, {"{S}"});
    RenderPool pool(1);
    CycleEngine engine(OutputMode::DesktopBackground, host, pool, QRect(-1280, 0, 3200, 1080));
    engine.LoadFrames();
    bool produced = true;
    ASSERT_TRUE(RunCycle(engine, produced));
    EXPECT_FALSE(produced) << "the window then says it is loading and tries again";
    EXPECT_FALSE(engine.Elaborating());
}

// More backgrounds than workers: each waits for a free worker instead of being lost, so every
// cycle completes.
TEST(CycleEngine, BackgroundsWaitForAFreeWorkerCycleAfterCycle) {
    TempProfile profile;
    TestHost host(profile);
    host.AddComputerPhotos("{pc}", {Photo(profile, "a.png", Qt::red)});
    for (int i = 0; i < 4; ++i) {
        const QString frame = QString("{F%1}").arg(i), subFrame = QString("{S%1}").arg(i);
        TestStore::AddFrame(OutputMode::DesktopBackground, frame, true, {subFrame});
        TestStore::Write("DesktopBackground\\Frames\\" + frame,
                         {{"left", i * 100}, {"top", 0}, {"width", 100}, {"height", 100}});
        TestStore::Write("DesktopBackground\\Frames\\" + frame + "\\Background",
                         {{"type", 1}, {"backgroundColor", 0x404040}});
        TestStore::AddSubFrame(subFrame, true, 3, "{pc}");
        TestStore::Write("SubFrames\\" + subFrame + "\\3\\GeneralPhotos",
                         {{"photoMode", 1}, {"numberOfPhotos", 1}});
    }
    RenderPool pool(1);
    CycleEngine engine(OutputMode::DesktopBackground, host, pool, QRect(0, 0, 400, 100));
    engine.LoadFrames();
    for (int cycle = 0; cycle < 3; ++cycle) {
        bool produced = false;
        ASSERT_TRUE(RunCycle(engine, produced)) << "cycle " << cycle;
        EXPECT_EQ(engine.GetScene().PictureOrder().size(), 8) << "four backgrounds, four photos";
    }
}

// A next-subframe request moves only its own frame on to the next photos; a request for a frame
// at work, or for no frame, changes nothing.
TEST(CycleEngine, ANextSubFrameRequestMovesOnlyItsFrame) {
    TempProfile profile;
    TestHost host(profile);
    host.AddComputerPhotos("{pc}",
                           {Photo(profile, "a.png", Qt::red), Photo(profile, "b.png", Qt::green),
                            Photo(profile, "c.png", Qt::blue)});
    for (int i = 0; i < 2; ++i) {
        const QString frame = QString("{F%1}").arg(i), subFrame = QString("{S%1}").arg(i);
        TestStore::AddFrame(OutputMode::DesktopBackground, frame, true, {subFrame});
        TestStore::Write("DesktopBackground\\Frames\\" + frame,
                         {{"left", i * 200}, {"top", 0}, {"width", 200}, {"height", 200}});
        // Each background a photo of the frame's own source, taken in turn with its photos.
        TestStore::Write("DesktopBackground\\Frames\\" + frame + "\\Background", {{"type", 3}});
        TestStore::AddSubFrame(subFrame, true, 3, "{pc}");
        TestStore::Write("SubFrames\\" + subFrame + "\\3\\GeneralPhotos",
                         {{"photoMode", 1}, {"numberOfPhotos", 1}});
    }
    RenderPool pool(2);
    CycleEngine engine(OutputMode::DesktopBackground, host, pool, QRect(0, 0, 400, 200));
    engine.LoadFrames();
    bool produced = false;
    ASSERT_TRUE(RunCycle(engine, produced));
    const auto colourAt = [&engine](int x) { return engine.Snapshot().pixelColor(x, 100); };
    const QColor first = colourAt(100), second = colourAt(300);
    ASSERT_NE(first, second);

    QSignalSpy completed(&engine, &CycleEngine::cycleCompleted);
    engine.RequestNextSubFrame(1, true);
    EXPECT_TRUE(engine.Elaborating());
    engine.RequestNextSubFrame(1, true);  // the frame is at work: ignored
    engine.RequestNextSubFrame(2, true);  // no such frame
    engine.RequestNextSubFrame(-1, true);
    QElapsedTimer waited;
    waited.start();
    while (completed.isEmpty() && waited.elapsed() < 20000) QCoreApplication::processEvents();
    ASSERT_EQ(completed.size(), 1);
    EXPECT_TRUE(completed.first().at(0).toBool()) << "the request's wallpaper flag";
    EXPECT_EQ(colourAt(100), first) << "the other frame keeps its photo";
    const QColor next = colourAt(300);
    EXPECT_NE(next, second);
    EXPECT_NE(next, first) << "the third photo, taken in turn";
    EXPECT_EQ(engine.GetScene().PictureOrder().size(), 4) << "two backgrounds, two photos";
}

// Birthday cards need their account: without it the frame stays idle and shows nothing; with it
// the month header and the cards fill the grid and the cycle completes.
TEST(CycleEngine, BirthdayCardsComeFromTheirAccountsFriends) {
    for (const bool known : {false, true}) {
        SCOPED_TRACE(known ? "known account" : "unknown account");
        TempProfile profile;
        TestHost host(profile);
        host.facebookAccount.uid = known ? 42 : 7;
        TFacebookFriend friend_;
        friend_.first_name = "Grace";
        friend_.birthday = 45000 - 365 * 40 + 3;  // three days on, forty years ago
        host.facebookAccount.friends = {friend_};
        TestStore::AddFrame(OutputMode::DesktopBackground, "{F}", true, {"{S}"});
        TestStore::Write("DesktopBackground\\Frames\\{F}",
                         {{"left", 0}, {"top", 0}, {"width", 190}, {"height", 135}});
        TestStore::AddSubFrame("{S}", true, 0);
        TestStore::Write("SubFrames\\{S}\\0",
                         {{"uid", "42"}, {"Opacity", 255}, {"BackgroundOpacity", 255}});

        RenderPool pool(2);
        CycleEngine engine(OutputMode::DesktopBackground, host, pool, QRect(0, 0, 400, 200));
        engine.LoadFrames();
        engine.SetEffects(true);  // the cards grow centred on their cells and end there
        bool produced = false;
        ASSERT_TRUE(RunCycle(engine, produced));
        EXPECT_EQ(produced, known);
        if (!known) {
            EXPECT_TRUE(engine.GetScene().PictureOrder().isEmpty());
            continue;
        }
        // One column of two cells (margins 2 and 2): the month header, then Grace's card.
        const QList<int> order = engine.GetScene().PictureOrder();
        ASSERT_EQ(order.size(), 2);
        QList<QPoint> places;
        for (const int id : order) places << engine.GetScene().Picture(id)->topLeft;
        std::sort(places.begin(), places.end(), [](QPoint a, QPoint b) { return a.y() < b.y(); });
        EXPECT_EQ(places, QList<QPoint>({QPoint(2, 2), QPoint(2, 67)}));
        const QImage snapshot = engine.Snapshot();
        EXPECT_EQ(snapshot.pixelColor(3, 3), QColor(0x02, 0x39, 0x60)) << "the default colour";
        EXPECT_EQ(snapshot.pixelColor(1, 3), QColor(Qt::white));
    }
}

TEST(CycleEngine, TrendsBecomeLabelsWithTheirLinks) {
    TempProfile profile;
    TestHost host(profile);
    host.AddTrends("{tr}", {{"#alpha", "a", "http://trends/alpha"}, {"#beta", "b", "ftp://x/b"}});
    TestStore::AddFrame(OutputMode::DesktopBackground, "{F}", true, {"{S}"});
    TestStore::Write("DesktopBackground\\Frames\\{F}",
                     {{"left", -100}, {"top", 0}, {"width", 300}, {"height", 325}});
    TestStore::AddSubFrame("{S}", true, 4, "{tr}");

    RenderPool pool(1);
    CycleEngine engine(OutputMode::DesktopBackground, host, pool, QRect(-200, 0, 600, 400));
    engine.LoadFrames();
    bool produced = false;
    ASSERT_TRUE(RunCycle(engine, produced));
    EXPECT_TRUE(produced);
    const Scene& scene = engine.GetScene();
    ASSERT_EQ(scene.LabelCount(), 3);
    // s = 325 / 3.25 = 100; the trends start at 125, in window coordinates (x 100).
    const SceneLabel* first = scene.Label(scene.LabelAt({150, 130}));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text, "#alpha");
    EXPECT_EQ(first->link, "http://trends/alpha");
    EXPECT_EQ(first->rect, QRect(100, 125, 300, 100));
    EXPECT_EQ(scene.Label(scene.LabelAt({150, 50}))->text, "Lisbon");
    EXPECT_EQ(scene.Label(scene.LabelAt({150, 230}))->link, "ftp://x/b");
    EXPECT_EQ(scene.LabelAt({50, 50}), -1);
}

// Preparing one frame throws after its colour background is in the scene: that frame shows
// nothing in this cycle, and the other frame and the cycle go on.
TEST(CycleEngine, AFrameWhosePreparationFailsShowsNothingAndTheOthersGoOn) {
    TempProfile profile;
    TestHost host(profile);
    host.AddComputerPhotos("{pc}", {Photo(profile, "a.png", Qt::red)});
    host.failingSource = "{gone}";
    const struct {
        const char* frame;
        const char* subFrame;
        const char* source;
        int left;
    } frames[] = {{"{Bad}", "{SBad}", "{gone}", 0}, {"{Good}", "{SGood}", "{pc}", 200}};
    for (const auto& f : frames) {
        const QString path = QString("DesktopBackground\\Frames\\") + f.frame;
        TestStore::AddFrame(OutputMode::DesktopBackground, f.frame, true, {f.subFrame});
        TestStore::Write(path, {{"left", f.left}, {"top", 0}, {"width", 200}, {"height", 200}});
        TestStore::Write(path + "\\Background", {{"type", 1}, {"backgroundColor", 0x404040}});
        TestStore::AddSubFrame(f.subFrame, true, 3, f.source);
        TestStore::Write(QString("SubFrames\\") + f.subFrame + "\\3\\GeneralPhotos",
                         {{"photoMode", 1}, {"numberOfPhotos", 1}});
    }
    RenderPool pool(2);
    CycleEngine engine(OutputMode::DesktopBackground, host, pool, QRect(0, 0, 400, 200));
    engine.LoadFrames();
    for (int cycle = 0; cycle < 2; ++cycle) {
        SCOPED_TRACE(cycle);
        bool produced = false;
        ASSERT_TRUE(RunCycle(engine, produced));
        EXPECT_TRUE(produced);
        const QImage snapshot = engine.Snapshot();
        EXPECT_EQ(snapshot.pixelColor(100, 100), QColor(Qt::white)) << "the failed frame";
        EXPECT_EQ(snapshot.pixelColor(300, 100), QColor(Qt::red)) << "the other frame's photo";
        EXPECT_EQ(engine.GetScene().PictureOrder().size(), 2) << "its background and photo";
    }
}

// The data source background of a birthdays subframe is a photo of a Facebook photos subframe
// (of any frame) whose source signs in with the birthdays' account; the chosen source is no
// fallback for it. A background key without a type draws nothing.
TEST(CycleEngine, ABirthdaysBackgroundIsAPhotoOfItsAccount) {
    const QColor fixed(0, 0, 255), account(255, 0, 0), none(Qt::white);
    const struct {
        const char* what;
        const char* photosUid;
        bool typeStored;
        QColor expected;
    } cases[] = {
        {"the account's photos", "42", true, account},
        {"photos of another account", "7", true, none},
        {"no type", "42", false, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempProfile profile;
        TestHost host(profile);
        host.facebookAccount.uid = 42;
        TFacebookFriend friend_;
        friend_.first_name = "Grace";
        friend_.birthday = 45000 - 365 * 40 + 3;
        host.facebookAccount.friends = {friend_};
        host.AddComputerPhotos("{pc}", {Photo(profile, "fixed.png", fixed)});
        host.AddFacebookPhotos("{fb}", c.photosUid, account);

        const QString birthdays = "DesktopBackground\\Frames\\{B}";
        TestStore::AddFrame(OutputMode::DesktopBackground, "{B}", true, {"{SB}"});
        TestStore::Write(birthdays, {{"left", 0}, {"top", 0}, {"width", 190}, {"height", 135}});
        TestStore::Values background = {{"backgroundDataSourceGUID", "{pc}"},
                                        {"backgroundDataSourceSubframeOrType", 0},
                                        {"backgroundDataSourceOpacity", 255}};
        if (c.typeStored) background.append({"type", 3});
        TestStore::Write(birthdays + "\\Background", background);
        TestStore::AddSubFrame("{SB}", true, 0);
        TestStore::Write("SubFrames\\{SB}\\0", {{"uid", "42"}});
        // The photos subframe stands in a frame that is off: it only lends its photos.
        TestStore::AddFrame(OutputMode::DesktopBackground, "{P}", false, {"{SF}"});
        TestStore::AddSubFrame("{SF}", true, 1, "{fb}");

        RenderPool pool(2);
        CycleEngine engine(OutputMode::DesktopBackground, host, pool, QRect(0, 0, 400, 200));
        engine.LoadFrames();
        bool produced = false;
        ASSERT_TRUE(RunCycle(engine, produced));
        EXPECT_TRUE(produced);
        // Right of the cards (180 wide from x 2), inside the frame.
        EXPECT_EQ(engine.Snapshot().pixelColor(186, 100), c.expected);
    }
}

/*
 * Checks DataSourceScheduler on a SchedulerFixture whose clock f.now counts in days.
 * MarkDataSourcesInUse must run first: it builds an entry for each source reached through an
 * enabled frame and an enabled subframe, and loads any cached content. RefreshDueDataSources then
 * passes each due, idle entry to the fetch starter registered for its type, and FetchCompleted or
 * FetchEnded make the entry idle again. Other tests cover the due rule, content lookups, releasing
 * entries to their cache files while fetch workers run, and likes applied to every copy of a
 * picture.
 */
#include "CacheFiles.h"
#include "SchedulerFixture.h"
#include "SourceCaches.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// The clock counts in days, so one minute is 1/1440 of a day; adding 20 * Minute moves it twenty
// minutes on.
constexpr double Minute = 1.0 / 24 / 60;

// Keys in the order Entries holds them, optionally only those marked in use.
QStringList EntryKeys(const DataSourceScheduler& scheduler, bool onlyInUse) {
    QStringList keys;
    for (const TDataSourceList& e : scheduler.Entries())
        if (!onlyInUse || e.inUse) keys << e.key;
    return keys;
}

// Creates the parent folder first, so a file can be written anywhere under the profile.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace

TEST(DataSourceScheduler, OnlySourcesOfEnabledSubFramesOfEnabledFramesAreInUse) {
    // Of the frames below, only F1 and F2 pair an enabled frame with an enabled subframe naming an
    // existing source. {offFrame} and {offSub} get no entry at all, and {noSuchSource} is skipped.
    SchedulerFixture f;
    for (const char* id : {"{used}", "{logon}", "{offFrame}", "{offSub}"})
        TestStore::AddDataSource(id, TwitterTrendsSource);
    TestStore::AddFrame(OutputMode::DesktopBackground, "{F1}", true, {"{S1}"});
    TestStore::AddSubFrame("{S1}", true, 4, "{used}");
    TestStore::AddFrame(OutputMode::Logon, "{F2}", true, {"{S2}"});
    TestStore::AddSubFrame("{S2}", true, 7, "{logon}");
    TestStore::AddFrame(OutputMode::DesktopBackground, "{F3}", false, {"{S3}"});
    TestStore::AddSubFrame("{S3}", true, 4, "{offFrame}");
    TestStore::AddFrame(OutputMode::ScreenSaver, "{F4}", true, {"{S4}"});
    TestStore::AddSubFrame("{S4}", false, 4, "{offSub}");
    TestStore::AddFrame(OutputMode::ScreenSaver, "{F5}", true, {"{S5}"});
    TestStore::AddSubFrame("{S5}", true, 4, "{noSuchSource}");
    // Missing subframes are skipped.
    TestStore::AddFrame(OutputMode::ScreenSaver, "{F6}", true, {"{missing}", "", "{S1}"});

    f.scheduler.MarkDataSourcesInUse();
    EXPECT_EQ(EntryKeys(f.scheduler, false), (QStringList{"{used}", "{logon}"}));

    // A frame switched off keeps its entry, which just is not in use any more.
    TestStore::Write("DesktopBackground\\Frames\\{F1}", {{"enabled", false}});
    // Marking again keeps the earlier entries and only recomputes which are in use.
    f.scheduler.MarkDataSourcesInUse();
    EXPECT_EQ(EntryKeys(f.scheduler, false), (QStringList{"{used}", "{logon}"}));
    EXPECT_EQ(EntryKeys(f.scheduler, true), (QStringList{"{used}", "{logon}"}))
        << "{used} is still used through the screensaver frame {F6}";
    TestStore::Write("ScreenSaver\\Frames\\{F6}", {{"enabled", false}});
    f.scheduler.MarkDataSourcesInUse();
    // With F6 off as well, no enabled frame reaches S1 any more.
    EXPECT_EQ(EntryKeys(f.scheduler, true), QStringList{"{logon}"});
}

TEST(DataSourceScheduler, ASourceIsDueWhenMoreThanItsWholeMinutesHavePassed) {
    // The interval in milliseconds is cut to whole minutes, and a source is due only when strictly
    // more minutes than that have passed. For example, 90000 ms is 1 minute, so 1.5 minutes ago is
    // due and exactly 1 is not. Without checkInterval the interval is 10 minutes.
    struct Case {
        const char* what;
        std::optional<int> checkIntervalMs;
        double minutesAgo;
        bool busy;
        bool due;
    };
    const std::vector<Case> cases = {
        {"default 10 minutes, exactly 10 ago", std::nullopt, 10, false, false},
        {"default 10 minutes, 11 ago", std::nullopt, 11, false, true},
        {"600000 ms, 10 ago", 600000, 10, false, false},
        {"600000 ms, 10.5 ago", 600000, 10.5, false, true},
        {"90000 ms is one whole minute", 90000, 1.5, false, true},
        {"90000 ms, one minute ago", 90000, 1, false, false},
        {"busy is never due", 60000, 500, true, false},
        {"a clock set back is not due", 60000, -30, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture and store per case, so checkInterval is written on a clean source.
        SchedulerFixture f;
        auto key = TestStore::AddSourceInUse("{S}", ComputerPhotosSource);
        if (c.checkIntervalMs) key.WriteInteger("checkInterval", *c.checkIntervalMs);
        f.scheduler.MarkDataSourcesInUse();
        TDataSourceList& entry = *f.scheduler.Find("{S}");
        // lastCheck is in days, like f.now; a negative minutesAgo puts it in the future.
        entry.lastCheck = f.now - c.minutesAgo * Minute;
        entry.busy = c.busy;
        EXPECT_EQ(f.scheduler.TakeIfDue(entry), c.due);
        // Taking a due entry claims it: busy is set and lastCheck moves to now, so the next call
        // finds it not due.
        if (c.due) {
            EXPECT_TRUE(entry.busy);
            EXPECT_DOUBLE_EQ(entry.lastCheck, f.now);
        }
    }
}

TEST(DataSourceScheduler, DueSourcesInUseGoToTheFetcherOfTheirType) {
    SchedulerFixture f;
    // All four start as computer photo sources. The later AddDataSource calls give {rss} and
    // {other} their own types, RssSource and type 12, which has no starter here.
    for (const char* id : {"{photos}", "{rss}", "{unused}", "{other}"})
        TestStore::AddDataSource(id, ComputerPhotosSource);
    TestStore::AddDataSource("{rss}", RssSource);
    TestStore::AddDataSource("{other}", DataSourceType(12));
    TestStore::AddFrame(OutputMode::DesktopBackground, "{F1}", true, {"{S1}"});
    TestStore::AddSubFrame("{S1}", true, 3, "{photos}");
    TestStore::AddFrame(OutputMode::DesktopBackground, "{F2}", true, {"{S2}"});
    TestStore::AddSubFrame("{S2}", true, 5, "{rss}");
    TestStore::AddFrame(OutputMode::DesktopBackground, "{F3}", true, {"{S3}"});
    TestStore::AddSubFrame("{S3}", true, 5, "{other}");
    TestStore::AddFrame(OutputMode::DesktopBackground, "{F4}", false, {"{S4}"});
    TestStore::AddSubFrame("{S4}", true, 5, "{unused}");
    f.scheduler.MarkDataSourcesInUse();

    QStringList started;
    // The photos starter fills the entry through DataModuleAccess and clears busy itself. The RSS
    // starter leaves busy set, as a running worker would.
    f.scheduler.SetFetchStarter(
        ComputerPhotosSource, [&](TDataSourceList& e, DataModuleAccess& dm) {
            started << e.key;
            EXPECT_TRUE(e.busy);
            dm.FindDataSource(e.key)->computerPhotos = {TComputerPhoto{"/p.jpg", {}, false}};
            e.busy = false;  // works at once, like the computer photos source
        });
    f.scheduler.SetFetchStarter(RssSource, [&](TDataSourceList& e, DataModuleAccess&) {
        started << e.key;  // a worker would run now; the entry stays busy until it completes
    });
    // {photos} and {rss} are the only in-use sources, since {unused} sits under a disabled frame.
    f.scheduler.RefreshDueDataSources();
    EXPECT_EQ(started, (QStringList{"{photos}", "{rss}"})) << "new entries are due at once";
    EXPECT_FALSE(f.scheduler.Find("{photos}")->busy);
    EXPECT_TRUE(f.scheduler.Find("{rss}")->busy);
    EXPECT_FALSE(f.scheduler.Find("{other}")->busy) << "an unknown type never becomes busy";

    // Twenty minutes passes the default ten, so {photos} is due again, while {rss} is skipped only
    // because it is still busy.
    f.now += 20 * Minute;
    started.clear();
    f.scheduler.RefreshDueDataSources();
    EXPECT_EQ(started, QStringList{"{photos}"}) << "the busy RSS source waits for its worker";

    // FetchCompleted runs the given function on the entry, then clears busy and stamps lastCheck
    // with now. For a key with no entry the function is never called, as the last call checks.
    f.scheduler.FetchCompleted("{rss}", [](TDataSourceList& e) { e.rssItems.resize(2); });
    EXPECT_FALSE(f.scheduler.Find("{rss}")->busy);
    EXPECT_EQ(f.scheduler.Find("{rss}")->rssItems.size(), 2);
    EXPECT_DOUBLE_EQ(f.scheduler.Find("{rss}")->lastCheck, f.now);
    f.scheduler.FetchCompleted("{gone}", [](TDataSourceList&) { ADD_FAILURE(); });
}

// A fetch that throws, or a worker that ends without results, leaves the source idle so that it
// is tried again after its interval; a starter that cannot start keeps it busy.
TEST(DataSourceScheduler, AFailedFetchIsTriedAgainAfterItsInterval) {
    SchedulerFixture f;
    TestStore::AddSourceInUse("{throws}", ComputerPhotosSource);
    TestStore::AddSourceInUse("{stopped}", RssSource);
    TestStore::AddSourceInUse("{noStarter}", FacebookPhotosSource);
    f.scheduler.MarkDataSourcesInUse();
    int throwsStarted = 0;
    f.scheduler.SetFetchStarter(ComputerPhotosSource, [&](TDataSourceList&, DataModuleAccess&) {
        ++throwsStarted;
        throw platform::StoreError("the folder key went away");
    });
    f.scheduler.SetFetchStarter(RssSource, [](TDataSourceList&, DataModuleAccess&) {});
    // {throws} raises StoreError from its starter, yet the refresh still reaches the sources after
    // it.
    f.scheduler.RefreshDueDataSources();
    f.scheduler.FetchEnded("{stopped}");

    for (const char* key : {"{throws}", "{stopped}"}) {
        EXPECT_FALSE(f.scheduler.Find(key)->busy) << key;
        EXPECT_DOUBLE_EQ(f.scheduler.Find(key)->lastCheck, f.now) << key;
    }
    // FacebookPhotosSource has no starter registered, yet its entry is taken and stays busy,
    // unlike type 12 in the previous test.
    EXPECT_TRUE(f.scheduler.Find("{noStarter}")->busy);
    // Eleven minutes passes the default interval of ten, so the idle {throws} is due again and its
    // starter runs a second time.
    f.now += 11 * Minute;
    f.scheduler.RefreshDueDataSources();
    EXPECT_EQ(throwsStarted, 2);
}

TEST(DataSourceScheduler, AResetCheckMakesTheSourceDueAtTheNextRefresh) {
    SchedulerFixture f;
    TestStore::AddSourceInUse("{S}", RssSource);
    f.scheduler.MarkDataSourcesInUse();
    int started = 0;
    // The starter ends the fetch at once, so each start leaves the entry idle with lastCheck at
    // now.
    f.scheduler.SetFetchStarter(RssSource, [&](TDataSourceList& e, DataModuleAccess&) {
        ++started;
        f.scheduler.FetchEnded(e.key);
    });
    f.scheduler.RefreshDueDataSources();
    // One second later the interval has not passed, so nothing starts.
    f.now += Minute / 60;  // seconds later
    f.scheduler.RefreshDueDataSources();
    EXPECT_EQ(started, 1);
    // Resetting the check makes the entry due at the next refresh, whatever its lastCheck.
    f.scheduler.ResetDataSourceCheck("{S}");
    f.scheduler.RefreshDueDataSources();
    EXPECT_EQ(started, 2);
    f.scheduler.Find("{S}")->busy = true;
    f.scheduler.ResetDataSourceCheck("{S}");
    f.scheduler.RefreshDueDataSources();
    EXPECT_EQ(started, 2) << "a busy source is not handed out twice";
}

TEST(DataSourceScheduler, NewEntriesShowTheirCachedContentAtOnce) {
    SchedulerFixture f;
    TestStore::AddSourceInUse("{pc}", ComputerPhotosSource);
    TestStore::AddSourceInUse("{fb}", FacebookPhotosSource).WriteString("uid", "555");
    TestStore::AddSourceInUse("{fbUnknown}", FacebookPhotosSource).WriteString("uid", "556");
    const TComputerPhotos photos = {TComputerPhoto{"/a.jpg", {}, true},
                                    TComputerPhoto{"/b.png", {}, false}};
    // The caches are written before MarkDataSourcesInUse, which loads them into the new entries.
    // The Facebook cache is loaded only when its uid is among f.facebookAccounts, so 555 is loaded
    // and 556 stays empty.
    ASSERT_TRUE(SaveValue(SourceCacheFile(ComputerPhotosSource, "{pc}", {}, f.folders), photos));
    TFacebookPhotos fbPhotos(1);
    fbPhotos[0].object_id = "o1";
    ASSERT_TRUE(
        SaveValue(SourceCacheFile(FacebookPhotosSource, "{fb}", "555", f.folders), fbPhotos));
    ASSERT_TRUE(SaveValue(SourceCacheFile(FacebookPhotosSource, "{fbUnknown}", "556", f.folders),
                          fbPhotos));
    f.facebookAccounts = {TFacebookAccount{}};
    f.facebookAccounts[0].uid = 555;
    f.scheduler.MarkDataSourcesInUse();
    EXPECT_EQ(f.scheduler.Find("{pc}")->computerPhotos, photos);
    EXPECT_EQ(f.scheduler.Find("{fb}")->facebookPhotos, fbPhotos);
    EXPECT_TRUE(f.scheduler.Find("{fbUnknown}")->facebookPhotos.isEmpty()) << "account unknown";
    // A new entry's lastCheck is 100 days before now, past the default interval, which is why new
    // entries are due at once.
    EXPECT_DOUBLE_EQ(f.scheduler.Find("{pc}")->lastCheck, f.now - 100);
}

TEST(DataSourceScheduler, RequiringContentMeansSomethingCanBeShown) {
    SchedulerFixture f;
    TestStore::AddSourceInUse("{pc}", ComputerPhotosSource);
    TestStore::AddSourceInUse("{fb}", FacebookPhotosSource);
    TestStore::AddSourceInUse("{trends}", TwitterTrendsSource);
    f.scheduler.MarkDataSourcesInUse();
    // The has helper asks for an entry with something that can be shown; passing false only asks
    // whether an entry exists.
    auto has = [&](const char* key) { return f.scheduler.GetDataSource(key, true).has_value(); };
    EXPECT_TRUE(f.scheduler.GetDataSource("{pc}", false).has_value());
    EXPECT_FALSE(f.scheduler.GetDataSource("{none}", false).has_value());
    for (const char* key : {"{pc}", "{fb}", "{trends}"}) EXPECT_FALSE(has(key)) << key;

    // A computer photo counts only once its listed file exists on disk.
    const QString picture = f.profile.Root() + "/photo.jpg";
    f.scheduler.Find("{pc}")->computerPhotos = {TComputerPhoto{picture, {}, false}};
    EXPECT_FALSE(has("{pc}")) << "the listed file does not exist";
    WriteFile(picture, "x");
    EXPECT_TRUE(has("{pc}"));

    f.scheduler.Find("{fb}")->facebookPhotos.resize(1);
    // A Facebook picture is looked for in facebookImages under its cache_name with an image
    // extension. The empty .jpg does not count; the non-empty .png does.
    f.scheduler.Find("{fb}")->facebookPhotos[0].cache_name = "0123456789ABCDEF0123456789ABCDEF";
    WriteFile(f.folders.facebookImages + "0123456789ABCDEF0123456789ABCDEF.jpg", "");
    EXPECT_FALSE(has("{fb}")) << "an empty picture file is not a picture";
    WriteFile(f.folders.facebookImages + "0123456789ABCDEF0123456789ABCDEF.png", "png");
    EXPECT_TRUE(has("{fb}"));

    // For trends, a non-empty trends list is enough and no file is needed.
    f.scheduler.Find("{trends}")->twitterTrends.trends.resize(1);
    EXPECT_TRUE(has("{trends}"));
}

TEST(DataSourceScheduler, ReleasingKeepsInstagramPhotosWithoutClobberingTheirCache) {
    SchedulerFixture f;
    TestStore::AddSourceInUse("{ig}", InstagramPhotosSource).WriteString("id", "acct");
    TestStore::AddSourceInUse("{igEmpty}", InstagramPhotosSource).WriteString("id", "acct");
    TInstagramPhotos old(3);
    const QString emptyCache =
        SourceCacheFile(InstagramPhotosSource, "{igEmpty}", "acct", f.folders);
    ASSERT_TRUE(SaveValue(emptyCache, old));
    f.scheduler.MarkDataSourcesInUse();  // the account is unknown: nothing loaded
    TInstagramPhotos liked(1);
    liked[0].id = "m1";
    liked[0].user_has_liked = true;
    f.scheduler.Find("{ig}")->instagramPhotos = liked;
    // ReleaseAll empties the entries and writes each Instagram list to its cache file. {ig} saves
    // its liked photo. {igEmpty}, whose list stayed empty because its account is unknown, leaves
    // the three photos already in its cache.
    f.scheduler.ReleaseAll();

    EXPECT_TRUE(f.scheduler.Entries().isEmpty());
    TInstagramPhotos saved;
    ASSERT_TRUE(
        LoadValue(SourceCacheFile(InstagramPhotosSource, "{ig}", "acct", f.folders), saved));
    EXPECT_EQ(saved, liked);
    ASSERT_TRUE(LoadValue(emptyCache, saved));
    EXPECT_EQ(saved.size(), 3);
}

namespace {

// A fetch worker that writes its source's cache when it ends, as the service fetchers do; it
// either honours a stop request at once or keeps going for a while.
class CacheWritingWorker : public QThread {
public:
    // honoursStop picks the behaviour: either stop at an interruption without saving, or ignore it
    // for 1.5 seconds and then save seven photos.
    CacheWritingWorker(QString cacheFile, bool honoursStop)
        : m_cacheFile(std::move(cacheFile)), m_honoursStop(honoursStop) {}

protected:
    void run() override {
        // A worker that honours stop may run for up to a minute, so within the test's bounds only
        // an interruption ends it.
        QDeadlineTimer runFor(m_honoursStop ? 60000 : 1500);
        while (!runFor.hasExpired() && !(m_honoursStop && isInterruptionRequested())) msleep(5);
        if (isInterruptionRequested() && m_honoursStop) return;  // stopped: neither saves
        // Seven photos mark this worker's write, as distinct from the two that the scheduler's
        // entries hold.
        SaveValue(m_cacheFile, TInstagramPhotos(7));
    }

private:
    const QString m_cacheFile;
    const bool m_honoursStop;
};

}  // namespace

// Shutdown waits for the fetch workers (within a bound) before it releases the sources, and
// leaves the cache of a worker still running to that worker, so two writers never meet.
TEST(DataSourceScheduler, ReleasingWaitsForTheFetchWorkersAndLeavesARunningOnesCache) {
    SchedulerFixture f;
    TestStore::AddSourceInUse("{quick}", InstagramPhotosSource).WriteString("id", "acct");
    TestStore::AddSourceInUse("{slow}", InstagramPhotosSource).WriteString("id", "acct");
    f.scheduler.MarkDataSourcesInUse();
    const QString quickCache = SourceCacheFile(InstagramPhotosSource, "{quick}", "acct", f.folders);
    const QString slowCache = SourceCacheFile(InstagramPhotosSource, "{slow}", "acct", f.folders);
    CacheWritingWorker quick(quickCache, true), slow(slowCache, false);
    // Each entry holds two photos and points at its worker, so release could write either cache.
    for (auto [key, worker] : {std::pair{"{quick}", &quick}, std::pair{"{slow}", &slow}}) {
        f.scheduler.Find(key)->instagramPhotos = TInstagramPhotos(2);
        f.scheduler.Find(key)->worker = worker;
        worker->start();
    }

    QElapsedTimer took;
    took.start();
    // StopWorkers asks the workers to stop and waits at most 300 ms: quick ends at once, while
    // slow keeps going for its 1.5 seconds.
    f.scheduler.StopWorkers(std::chrono::milliseconds(300));
    EXPECT_LT(took.elapsed(), 1200) << "the wait is bounded";
    EXPECT_TRUE(quick.isFinished());
    EXPECT_TRUE(slow.isRunning());
    // quick's entry is saved, but slow's file does not exist yet because its worker has not
    // finished.
    f.scheduler.ReleaseAll();
    EXPECT_FALSE(QFile::exists(slowCache)) << "released while its worker was still at work";
    // Waits for slow to write its seven photos before both caches are read.
    ASSERT_TRUE(slow.wait(5000));

    TInstagramPhotos saved;
    ASSERT_TRUE(LoadValue(quickCache, saved));
    EXPECT_EQ(saved.size(), 2) << "the stopped worker's entry is kept at release";
    ASSERT_TRUE(LoadValue(slowCache, saved));
    EXPECT_EQ(saved.size(), 7) << "the running worker's cache is its own";
}

TEST(DataSourceScheduler, ALikeChangesEveryCopyOfThePictureInItsSource) {
    SchedulerFixture f;
    TestStore::AddSourceInUse("{fb}", FacebookPhotosSource);
    TestStore::AddSourceInUse("{ig}", InstagramPhotosSource);
    f.scheduler.MarkDataSourcesInUse();
    TFacebookPhotos fb(3);
    fb[0].object_id = fb[2].object_id = "p1";
    fb[1].object_id = "p2";
    fb[0].like_count = fb[2].like_count = 4;
    f.scheduler.Find("{fb}")->facebookPhotos = fb;
    TInstagramPhotos ig(2);
    ig[0].id = "m1";
    ig[1].id = "m2";
    ig[0].likes.count = 10;
    f.scheduler.Find("{ig}")->instagramPhotos = ig;

    // A Facebook like sets user_likes and adds one to like_count on every photo with object_id p1,
    // taking both copies from 4 to 5. p2 is untouched, and the same call on the Instagram source
    // changes nothing.
    f.scheduler.ApplyFacebookLike("p1", "{fb}", true);
    f.scheduler.ApplyFacebookLike("p1", "{ig}", true);  // another type: nothing
    const TFacebookPhotos& likedFb = f.scheduler.Find("{fb}")->facebookPhotos;
    for (int i : {0, 2}) {
        EXPECT_TRUE(likedFb[i].user_likes);
        EXPECT_EQ(likedFb[i].like_count, 5);
    }
    EXPECT_FALSE(likedFb[1].user_likes);
    EXPECT_EQ(likedFb[1].like_count, 0);

    // One like and two unlikes leave m1 unliked with its count at 9, down from 10, while m2 must
    // still equal its original.
    f.scheduler.ApplyInstagramLike("m1", "{ig}", true);
    f.scheduler.ApplyInstagramLike("m1", "{ig}", false);
    f.scheduler.ApplyInstagramLike("m1", "{ig}", false);
    const TInstagramPhotos& likedIg = f.scheduler.Find("{ig}")->instagramPhotos;
    EXPECT_FALSE(likedIg[0].user_has_liked);
    EXPECT_EQ(likedIg[0].likes.count, 9);
    EXPECT_EQ(likedIg[1], ig[1]);
}

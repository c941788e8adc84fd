/*
 * Checks that a DirectoryWatcher emits changed for file changes in its folder, for changes in
 * subfolders only when the subtree is watched, and for changes in folders reached through symbolic
 * links, and that it keeps up as folders move in and out. Each check builds a fresh temporary
 * tree, constructs the watcher with a folder and the subtree flag, and requires Start to succeed.
 * Only after that does it attach a QSignalSpy to changed, so setting up is never counted. Reports
 * judges every outcome: a long wait where a report is expected, and a short quiet wait where none
 * should come, so the silent cases cost little time.
 */
#include "DirectoryWatcher.h"

#include "FileTree.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using platform::DirectoryWatcher;

namespace {

// This is only the upper bound of a wait that should succeed. spy.wait returns as soon as the
// signal arrives, so the full time is spent only when a case fails.
constexpr int ReportWait = 5000;  // ms; a report comes within milliseconds
// Every case that expects silence spends this whole time, so it is kept short. A report arriving
// later than this would not be seen.
constexpr int QuietWait = 300;    // ms of no report that show nothing was reported

// Whether the watcher reports something by the time the wait ends.
bool Reports(QSignalSpy& spy, int wait) {
    // A signal that was already caught counts at once. Otherwise spy.wait runs the event loop
    // until the signal arrives or the wait ends. With QuietWait and no signal, this returns false
    // after about 300 ms.
    return spy.count() > 0 || spy.wait(wait);
}

TEST(DirectoryWatcher, ReportsChangesBelowItsFolder) {
    using Action = std::function<void(const QString& folder)>;
    const Action createTop = [](const QString& f) { WriteTestFile(f + "/new.jpg"); };
    const Action createDeep = [](const QString& f) { WriteTestFile(f + "/one/two/new.jpg"); };
    const Action deleteTop = [](const QString& f) { QFile::remove(f + "/old.jpg"); };
    const Action deleteDeep = [](const QString& f) { QFile::remove(f + "/one/two/old.jpg"); };
    const Action renameTop = [](const QString& f) {
        QFile::rename(f + "/old.jpg", f + "/renamed.jpg");
    };
    const Action rewriteTop = [](const QString& f) { WriteTestFile(f + "/old.jpg", "other"); };
    const Action rewriteDeep = [](const QString& f) {
        WriteTestFile(f + "/one/two/old.jpg", "other");
    };
    const Action retimeTop = [](const QString& f) {
        QFile file(f + "/old.jpg");
        file.open(QIODevice::ReadOnly);
        file.setFileTime(QDateTime(QDate(2001, 2, 3), QTime(4, 5)),
                         QFileDevice::FileModificationTime);
    };
    struct Case {
        const char* name;
        bool withSubtree;
        Action action;
        bool reported;
    };
    // Each row gives a name, whether the subtree is watched, the change to make, and whether a
    // report is expected. Without the subtree, a change in the watched folder itself still
    // reports, but a change under one/two must not.
    const Case cases[] = {
        {"file created", true, createTop, true},
        {"file deleted", true, deleteTop, true},
        {"file renamed", true, renameTop, true},
        {"file written", true, rewriteTop, true},
        {"file time set", true, retimeTop, true},
        {"file created two levels down", true, createDeep, true},
        {"file deleted two levels down", true, deleteDeep, true},
        {"file created, no subtree", false, createTop, true},
        {"file created two levels down, no subtree", false, createDeep, false},
        {"file written two levels down, no subtree", false, rewriteDeep, false},
    };
    // Each case gets its own folder and watcher, with old.jpg at the top and two levels down. This
    // gives the delete, rename, rewrite and retime actions a file to act on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        WriteTestFile(folder.filePath("old.jpg"));
        WriteTestFile(folder.filePath("one/two/old.jpg"));
        DirectoryWatcher watcher(folder.path(), c.withSubtree);
        ASSERT_TRUE(watcher.Start());
        QSignalSpy spy(&watcher, &DirectoryWatcher::changed);

        c.action(folder.path());
        // In the two no-subtree cases that touch one/two, the pass is Reports returning false once
        // QuietWait has passed.
        EXPECT_EQ(Reports(spy, c.reported ? ReportWait : QuietWait), c.reported);
    }
}

// A photo folder "real" with a circle of links in it, reached also as "link"; a folder "album"
// outside it that a link inside leads to; and an "elsewhere" beside both that only a link to the
// common parent would lead to. Links made inside the tree after the start lead as far as links
// made before.
TEST(DirectoryWatcher, WatchesFoldersBehindSymbolicLinks) {
    struct Case {
        const char* name;
        const char* watched;
        bool withSubtree;
        const char* written;
        bool reported;
    };
    // Rows name the folder to watch (the link or the real folder), the subtree flag, the file to
    // write relative to the root, and whether a report is expected. In the last row, nothing may
    // be reported even with the subtree watched, although real/parent leads to the root that holds
    // elsewhere.
    const Case cases[] = {
        {"watched folder is a link", "link", false, "real/new.jpg", true},
        {"two levels below a watched link", "link", true, "real/one/two/new.jpg", true},
        {"in a linked folder", "real", true, "album/new.jpg", true},
        {"below a linked folder", "real", true, "album/inner/new.jpg", true},
        {"below a linked folder, through the watched link", "link", true, "album/inner/new.jpg",
         true},
        {"in a linked folder, no subtree", "real", false, "album/new.jpg", false},
        {"beside the tree, behind a link to its parent", "real", true, "elsewhere/new.jpg", false},
    };
    for (const Case& c : cases) {
        // Each case runs twice: once with the inner links in place before Start, and once with
        // them made while the watcher runs.
        for (const bool linkedLater : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (linkedLater ? ", linked after the start" : ""));
            QTemporaryDir root;
            const auto path = [&root](const char* relative) { return root.filePath(relative); };
            WriteTestFile(path("real/one/two/old.jpg"));
            WriteTestFile(path("album/inner/old.jpg"));
            WriteTestFile(path("elsewhere/old.jpg"));
            ASSERT_TRUE(QFile::link(path("real"), path("link")));
            // album is reached twice from inside real. A link two levels down points back to real,
            // which makes a loop. album/inner leads back into real/one, which makes a loop through
            // album. real/parent leads to the whole root.
            const auto linkInside = [&] {
                ASSERT_TRUE(QFile::link(path("album"), path("real/album")));
                ASSERT_TRUE(QFile::link(path("album"), path("real/one/album again")));
                ASSERT_TRUE(QFile::link(path("real"), path("real/one/two/back to the top")));
                ASSERT_TRUE(QFile::link(path("real/one"), path("album/inner/into the tree")));
                ASSERT_TRUE(QFile::link(root.path(), path("real/parent")));
            };
            if (!linkedLater) linkInside();
            DirectoryWatcher watcher(path(c.watched), c.withSubtree);
            ASSERT_TRUE(watcher.Start());
            QSignalSpy spy(&watcher, &DirectoryWatcher::changed);
            if (linkedLater) {
                linkInside();
                ASSERT_TRUE(Reports(spy, ReportWait));  // the new links are followed by now
                // The report from making the links is cleared, so only the write below decides the
                // result.
                spy.clear();
            }

            // The file is written through its real path under the root, never through a link. A
            // report can therefore come only because the watcher followed a link to that folder.
            WriteTestFile(path(c.written));
            EXPECT_EQ(Reports(spy, c.reported ? ReportWait : QuietWait), c.reported);
        }
    }
}

// A subtree watcher on an empty folder is judged step by step. Folders are made in it, moved in
// from another temporary folder, renamed inside it and moved out again.
TEST(DirectoryWatcher, WatchesFoldersThatEnterTheTreeAndForgetsThoseThatLeave) {
    QTemporaryDir outside;
    QTemporaryDir folder;
    DirectoryWatcher watcher(folder.path(), true);
    ASSERT_TRUE(watcher.Start());
    QSignalSpy spy(&watcher, &DirectoryWatcher::changed);
    // Each step's own report is taken before the next step, so only that step can answer.
    const auto step = [&](const std::function<void()>& change, bool reported) {
        spy.clear();
        change();
        // The step passes when the outcome matches the expectation, whether that expectation is a
        // report or silence.
        return Reports(spy, reported ? ReportWait : QuietWait) == reported;
    };

    EXPECT_TRUE(step([&] { QDir().mkdir(folder.filePath("later")); }, true));
    EXPECT_TRUE(step([&] { QDir().mkdir(folder.filePath("later/deeper")); }, true));
    // This file goes into a folder that was made after Start, inside another folder made after
    // Start. Its report shows that the newly made deeper folder is watched.
    EXPECT_TRUE(step([&] { WriteTestFile(folder.filePath("later/deeper/new.jpg")); }, true));

    // album and its inner folder are built outside, where nothing watches them, and are then moved
    // in whole. The write to album/inner then checks that a folder arriving by rename is watched
    // down to its subfolders.
    QDir().mkpath(outside.filePath("album/inner"));
    EXPECT_TRUE(
        step([&] { QDir().rename(outside.filePath("album"), folder.filePath("album")); }, true));
    EXPECT_TRUE(step([&] { WriteTestFile(folder.filePath("album/inner/new.jpg")); }, true));

    // Renamed inside the tree: still watched under its new name.
    EXPECT_TRUE(
        step([&] { QDir().rename(folder.filePath("later"), folder.filePath("moved")); }, true));
    EXPECT_TRUE(step([&] { WriteTestFile(folder.filePath("moved/deeper/other.jpg")); }, true));

    // Moving album out of the tree is itself reported. After that, a write inside it must stay
    // silent.
    EXPECT_TRUE(
        step([&] { QDir().rename(folder.filePath("album"), outside.filePath("gone")); }, true));
    EXPECT_TRUE(step([&] { WriteTestFile(outside.filePath("gone/inner/new.jpg")); }, false));
}

// A hundred files written in one go must arrive as exactly one changed signal.
TEST(DirectoryWatcher, ABurstOfChangesIsOneReport) {
    QTemporaryDir folder;
    DirectoryWatcher watcher(folder.path(), true);
    ASSERT_TRUE(watcher.Start());
    QSignalSpy spy(&watcher, &DirectoryWatcher::changed);

    // All written before the event loop runs again.
    for (int i = 0; i < 100; ++i) WriteTestFile(folder.filePath(QStringLiteral("%1.jpg").arg(i)));
    ASSERT_TRUE(spy.wait(ReportWait));
    // After the first report, another QuietWait of event processing gives any second report time
    // to arrive before the count is checked.
    QTest::qWait(QuietWait);
    EXPECT_EQ(spy.count(), 1);
}

TEST(DirectoryWatcher, AMissingFolderCannotBeWatched) {
    QTemporaryDir parent;
    // The parent is a fresh temporary folder, so "missing" never exists, and Start must return
    // false.
    DirectoryWatcher watcher(parent.filePath("missing"), true);
    EXPECT_FALSE(watcher.Start());
}

}  // namespace

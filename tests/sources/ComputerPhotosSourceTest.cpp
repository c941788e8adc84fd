#include "ComputerPhotosSource.h"

#include "CacheFiles.h"
#include "DataModuleFixture.h"
#include "DirectoryWatcher.h"
#include "FileTree.h"
#include "QtPrinters.h"
#include "ScopedTimeZone.h"
#include "SourceCaches.h"
#include "TempProfile.h"
#include "TestStore.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString SourceKey = QStringLiteral("{7C0D2A44-9E0B-4C1F-8F3A-5B6D7E8F9A01}");

// The data module as a computer photos source sees it: the profile's folders, a clock the test
// sets, and the entries, whose folders the directory change notice marks.
class TestDataModule final : public DataModuleFixture {
public:
    explicit TestDataModule(const QString& dataFolder) : DataModuleFixture(dataFolder) {
        now = 45292.75;
    }
};

QDateTime utc(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

QStringList sorted(QStringList paths) {
    paths.sort();
    return paths;
}

class ComputerPhotosSourceTest : public testing::Test {
protected:
    ComputerPhotosSourceTest() : dm(profile.dataFolder()) {
        TDataSourceList created;
        created.key = SourceKey;
        created.inUse = true;
        created.busy = true;
        created.settingsKey = std::make_shared<TSafeRegistry>(
            TestStore::AddDataSource(SourceKey, ComputerPhotosSource));
        dm.entries.append(created);
    }

    TDataSourceList& entry() { return dm.entries.first(); }
    TSafeRegistry& sourceKey() { return *entry().settingsKey; }
    QString picturePath(const QString& relative) const { return pictures.filePath(relative); }
    QString cacheFile() const {
        return SourceCacheFile(ComputerPhotosSource, SourceKey, {}, dm.Folders());
    }

    // A folder of the source, in its directoriesOrder.
    void addFolder(const QString& name, const QString& directory, bool enabled = true,
                   bool includeSubDirectories = true) {
        TestStore::AddPhotoFolder(SourceKey, name, directory, includeSubDirectories, enabled);
    }

    void refresh() { RefreshComputerPhotos(entry(), dm); }
    QStringList listedPaths() {
        QStringList paths;
        for (const TComputerPhoto& photo : entry().computerPhotos) paths << photo.path;
        return paths;
    }

    TempProfile profile;
    QTemporaryDir pictures;
    TestDataModule dm;
};

TEST_F(ComputerPhotosSourceTest, ListsTheNewestFileFirst) {
    // Where the clocks go back, the local time of the later file is the earlier one.
    ScopedTimeZone berlin("Europe/Berlin");
    struct File {
        const char* name;
        QDateTime modified;
    };
    // Newest first; the names are in another order so that no name order passes for time order.
    const File files[] = {
        {"c.jpg", utc(2024, 3, 1)},
        {"a.jpg", utc(2023, 10, 29, 1, 10)},  // 02:10 CET, the second time that hour
        {"e.jpg", utc(2023, 10, 29, 0, 30)},  // 02:30 CEST
        // Around the moment when seconds since 1970 gained a tenth digit.
        {"b.jpg", utc(2001, 9, 9, 1, 46, 41)},
        {"f.jpg", utc(2001, 9, 9, 1, 46, 39)},
        {"d.jpg", utc(1960, 5, 1)},  // before 1970
        {"g.jpg", utc(1925, 6, 1)},  // when days since 1899 had four digits
    };
    QStringList newestFirst;
    for (const File& file : files) {
        newestFirst << picturePath(QLatin1String(file.name));
        WriteTestFile(newestFirst.last(), "picture", file.modified);
    }
    addFolder(QStringLiteral("photos"), pictures.path());

    refresh();
    EXPECT_EQ(listedPaths(), newestFirst);
    // The folder keeps its own list oldest first, with the keys that ordered it.
    ASSERT_EQ(entry().directories.size(), 1);
    const TComputerPhotos& folderList = entry().directories.first().photos;
    ASSERT_EQ(folderList.size(), std::size(files));
    for (qsizetype i = 0; i < folderList.size(); ++i) {
        EXPECT_EQ(folderList[i].path, newestFirst[newestFirst.size() - 1 - i]);
        if (i > 0) {
            EXPECT_LT(folderList[i - 1].sort_key, folderList[i].sort_key);
        }
    }
}

TEST_F(ComputerPhotosSourceTest, ListsOnlyPicturesWithContent) {
    struct Case {
        const char* name;
        QByteArray bytes;
        bool listed;
    };
    const Case cases[] = {
        {"plain.jpg", "jpeg", true},
        {"empty.jpg", "", false},
        {"anim.gif", "gif", false},
        {"notes.txt", "text", false},
        {"upper.JPEG", "jpeg", true},
        {"mixed.Png", "png", true},
        {"old.bmp", "bmp", true},
        {".hidden.jpg", "jpeg", true},
        {"jpg", "no extension", false},
        {"photo.jpg.txt", "text", false},
        {"folder.jpg/inside.txt", "a folder with a picture's name is no picture", false},
    };
    QStringList expected;
    for (const Case& c : cases) {
        WriteTestFile(picturePath(QLatin1String(c.name)), c.bytes);
        if (c.listed) expected << picturePath(QLatin1String(c.name));
    }
    addFolder(QStringLiteral("photos"), pictures.path());

    refresh();
    EXPECT_EQ(sorted(listedPaths()), sorted(expected));
}

TEST_F(ComputerPhotosSourceTest, EntersSubfoldersOnlyWhenAsked) {
    const QString top = picturePath(QStringLiteral("top.jpg"));
    const QString below = picturePath(QStringLiteral("one/below.png"));
    const QString deep = picturePath(QStringLiteral("one/.two/deep.jpg"));
    for (const QString& path : {top, below, deep}) WriteTestFile(path);
    struct Case {
        bool includeSubDirectories;
        QStringList listed;
    };
    for (const Case& c : {Case{true, {top, below, deep}}, Case{false, {top}}}) {
        SCOPED_TRACE(c.includeSubDirectories ? "with subfolders" : "without subfolders");
        addFolder(QStringLiteral("photos"), pictures.path(), true, c.includeSubDirectories);
        entry().directories.clear();  // as for a new entry: the folder settings are read anew

        refresh();
        EXPECT_EQ(sorted(listedPaths()), sorted(c.listed));
        ASSERT_EQ(entry().directories.size(), 1);
        ASSERT_TRUE(entry().directories.first().watcher);
        EXPECT_EQ(entry().directories.first().watcher->withSubtree(), c.includeSubDirectories);
    }
}

// Photo folders are often links on Linux: the folder itself, and folders inside it that lead to
// pictures kept elsewhere. Each picture is listed once, under the path the walk first reaches
// it by, however many links lead to it and even when they go round in a circle.
TEST_F(ComputerPhotosSourceTest, FollowsLinkedFoldersAndListsEachPictureOnce) {
    const auto path = [this](const char* relative) { return picturePath(QLatin1String(relative)); };
    WriteTestFile(path("real/a.jpg"));
    WriteTestFile(path("real/sub/b.jpg"));
    WriteTestFile(path("outside/c.jpg"));
    WriteTestFile(path("outside/deep/d.jpg"));
    WriteTestFile(path("elsewhere/e.jpg"));
    ASSERT_TRUE(QFile::link(path("real"), path("link")));
    // Two links to one folder, the second one deeper.
    ASSERT_TRUE(QFile::link(path("outside"), path("real/linked")));
    ASSERT_TRUE(QFile::link(path("outside"), path("real/sub/again")));
    // Round in a circle: back to the top, and from the linked folder into the tree.
    ASSERT_TRUE(QFile::link(path("real"), path("real/sub/up")));
    ASSERT_TRUE(QFile::link(path("real/sub"), path("outside/deep/into the tree")));
    // To the folder that holds the photo folder: everything around the tree would come in.
    ASSERT_TRUE(QFile::link(pictures.path(), path("real/parent")));
    struct Case {
        const char* folder;
        bool includeSubDirectories;
        QStringList listed;  // below the folder
    };
    const Case cases[] = {
        {"link", true, {"a.jpg", "sub/b.jpg", "linked/c.jpg", "linked/deep/d.jpg"}},
        {"link", false, {"a.jpg"}},
        {"real", true, {"a.jpg", "sub/b.jpg", "linked/c.jpg", "linked/deep/d.jpg"}},
        {"real", false, {"a.jpg"}},
    };
    for (const Case& c : cases) {
        const QString folder = path(c.folder);
        SCOPED_TRACE(
            qPrintable(folder + (c.includeSubDirectories ? " with" : " without") + " subfolders"));
        addFolder(QStringLiteral("photos"), folder, true, c.includeSubDirectories);
        entry().directories.clear();

        refresh();
        QStringList expected;
        for (const QString& relative : c.listed) expected << folder + QLatin1Char('/') + relative;
        EXPECT_EQ(sorted(listedPaths()), sorted(expected));
        ASSERT_EQ(entry().directories.size(), 1);
        EXPECT_TRUE(entry().directories.first().watcher);
    }
}

TEST_F(ComputerPhotosSourceTest, OrderByListPutsTheLastFolderFirst) {
    // The first folder's pictures are the newest: a sort by time would list them first.
    const QString first = picturePath(QStringLiteral("first"));
    const QString second = picturePath(QStringLiteral("second"));
    WriteTestFile(first + QStringLiteral("/new.jpg"), "picture", utc(2024, 5, 2));
    WriteTestFile(first + QStringLiteral("/newer.jpg"), "picture", utc(2024, 5, 3));
    WriteTestFile(second + QStringLiteral("/old.jpg"), "picture", utc(2010, 1, 1));
    WriteTestFile(second + QStringLiteral("/older.jpg"), "picture", utc(2009, 1, 1));
    addFolder(QStringLiteral("f1"), first);
    addFolder(QStringLiteral("f2"), second);
    sourceKey().WriteBool(QStringLiteral("orderByList"), true);

    refresh();
    EXPECT_EQ(
        listedPaths(),
        QStringList({second + QStringLiteral("/old.jpg"), second + QStringLiteral("/older.jpg"),
                     first + QStringLiteral("/newer.jpg"), first + QStringLiteral("/new.jpg")}));
}

TEST_F(ComputerPhotosSourceTest, RandomOrderListsEveryPictureOnce) {
    QStringList all;
    for (int i = 0; i < 8; ++i) {
        all << picturePath(QStringLiteral("sub/%1.jpg").arg(i));
        WriteTestFile(all.last(), "picture", utc(2020, 1, 1 + i));
    }
    addFolder(QStringLiteral("photos"), pictures.path());
    sourceKey().WriteBool(QStringLiteral("orderByDate"), false);

    QSet<QStringList> orders;
    for (int run = 0; run < 20; ++run) {
        refresh();
        EXPECT_EQ(sorted(listedPaths()), all);
        orders.insert(listedPaths());
    }
    // Twenty equal orders of eight pictures would be no random order.
    EXPECT_GT(orders.size(), 1);
}

// Over 3000 refreshes of three pictures each of the six orders comes up about 500 times. The
// chi-squared statistic of the counts (5 degrees of freedom) stays below 20.5 but once in a
// thousand seeds; a shuffle that swaps each picture with any position, which reaches the six
// orders by 27 equally likely ways, gives some 42. With orderByList the source lists the
// folder's own order, drawn once. Without it the merged list is shuffled a second time, and two
// such biased shuffles in a row come out too nearly fair for any number of runs a test can wait
// for.
TEST_F(ComputerPhotosSourceTest, EveryRandomOrderIsEquallyLikely) {
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) WriteTestFile(picturePath(name));
    addFolder(QStringLiteral("photos"), pictures.path());
    sourceKey().WriteBool(QStringLiteral("orderByDate"), false);
    sourceKey().WriteBool(QStringLiteral("orderByList"), true);
    constexpr int Refreshes = 3000;
    constexpr int Orders = 6;
    constexpr double Expected = double(Refreshes) / Orders;

    QHash<QStringList, int> seen;
    for (int run = 0; run < Refreshes; ++run) {
        refresh();
        ++seen[listedPaths()];
    }
    EXPECT_EQ(seen.size(), Orders);
    double chiSquared = 0;
    for (const int count : seen) chiSquared += (count - Expected) * (count - Expected) / Expected;
    EXPECT_LT(chiSquared, 20.5);  // 99.9% of chi-squared with 5 degrees of freedom
}

TEST_F(ComputerPhotosSourceTest, DisabledAndMissingFoldersAddNothingAndAreNotWatched) {
    const QString offFolder = picturePath(QStringLiteral("off"));
    const QString onFolder = picturePath(QStringLiteral("on"));
    WriteTestFile(offFolder + QStringLiteral("/hidden-away.jpg"));
    WriteTestFile(onFolder + QStringLiteral("/shown.jpg"));
    addFolder(QStringLiteral("off"), offFolder, false);
    addFolder(QStringLiteral("gone"), picturePath(QStringLiteral("gone")));
    addFolder(QStringLiteral("blank"), QString());
    addFolder(QStringLiteral("on"), onFolder);
    // "nokey" has no subkey and is left out of the folder records.
    sourceKey().WriteString(QStringLiteral("directoriesOrder"),
                            QStringLiteral("off,gone,nokey,blank,on"));

    refresh();
    EXPECT_EQ(listedPaths(), QStringList{onFolder + QStringLiteral("/shown.jpg")});
    QStringList keyNames;
    for (const TDSComputerPhotoDirectory& folder : entry().directories) {
        keyNames << folder.keyName;
        SCOPED_TRACE(qPrintable(folder.keyName));
        EXPECT_EQ(bool(folder.watcher), folder.keyName == QStringLiteral("on"));
        EXPECT_EQ(folder.photos.isEmpty(), folder.keyName != QStringLiteral("on"));
    }
    EXPECT_EQ(keyNames, QStringList({"off", "gone", "blank", "on"}));
}

TEST_F(ComputerPhotosSourceTest, NoFoldersGiveAnEmptyListAndAnEmptyCacheFile) {
    // What an earlier refresh left must not survive.
    entry().computerPhotos = {{.path = QStringLiteral("/old/picture.jpg"), .sort_key = {}}};
    ASSERT_TRUE(SaveValue(cacheFile(), entry().computerPhotos));

    refresh();
    EXPECT_TRUE(entry().computerPhotos.isEmpty());
    EXPECT_TRUE(entry().directories.isEmpty());
    TComputerPhotos cached = {{.path = QStringLiteral("stale"), .sort_key = {}}};
    EXPECT_TRUE(LoadValue(cacheFile(), cached));
    EXPECT_TRUE(cached.isEmpty());
}

TEST_F(ComputerPhotosSourceTest, SavesTheListAndEndsTheRefresh) {
    WriteTestFile(picturePath(QStringLiteral("a.jpg")), "picture", utc(2022, 1, 1));
    WriteTestFile(picturePath(QStringLiteral("b/b.png")), "picture", utc(2023, 1, 1));
    addFolder(QStringLiteral("photos"), pictures.path());
    dm.now = 45300.125;

    refresh();
    ASSERT_EQ(entry().computerPhotos.size(), 2);
    EXPECT_TRUE(entry().computerPhotos.first().sort_key.isEmpty());
    TComputerPhotos cached;
    ASSERT_TRUE(LoadValue(cacheFile(), cached));
    EXPECT_EQ(cached, entry().computerPhotos);
    EXPECT_FALSE(entry().busy);
    EXPECT_EQ(entry().lastCheck, 45300.125);
}

TEST_F(ComputerPhotosSourceTest, AChangeInAWatchedFolderMarksThatFolder) {
    const QString quiet = picturePath(QStringLiteral("quiet"));
    const QString busy = picturePath(QStringLiteral("busy"));
    ASSERT_TRUE(QDir().mkpath(quiet));
    ASSERT_TRUE(QDir().mkpath(busy + QStringLiteral("/year/month")));
    addFolder(QStringLiteral("quiet"), quiet);
    addFolder(QStringLiteral("busy"), busy);
    refresh();
    ASSERT_EQ(entry().directories.size(), 2);

    WriteTestFile(busy + QStringLiteral("/year/month/new.jpg"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dm.reported.isEmpty(); }, 5000));
    EXPECT_EQ(dm.reported.first(), entry().directories[1].watcher.get());
    EXPECT_FALSE(entry().directories[0].dirty);
    EXPECT_TRUE(entry().directories[1].dirty);

    // A watcher that belongs to no folder marks nothing.
    platform::DirectoryWatcher stranger(quiet, false);
    EXPECT_FALSE(MarkPhotoFolderChanged(dm.entries, &stranger));
    EXPECT_FALSE(entry().directories[0].dirty);
}

}  // namespace

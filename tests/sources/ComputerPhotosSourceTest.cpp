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

QDateTime Utc(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

QStringList Sorted(QStringList paths) {
    paths.sort();
    return paths;
}

class ComputerPhotosSourceTest : public testing::Test {
protected:
    ComputerPhotosSourceTest() : dm(profile.DataFolder()) {
        TDataSourceList created;
        created.key = SourceKey;
        created.inUse = true;
        created.busy = true;
        created.settingsKey = std::make_shared<TSafeRegistry>(
            TestStore::AddDataSource(SourceKey, ComputerPhotosSource));
        dm.entries.append(created);
    }

    TDataSourceList& Entry() { return dm.entries.first(); }
    TSafeRegistry& SourceSettings() { return *Entry().settingsKey; }
    QString PicturePath(const QString& relative) const { return pictures.filePath(relative); }
    QString CacheFile() const {
        return SourceCacheFile(ComputerPhotosSource, SourceKey, {}, dm.Folders());
    }

    // A folder of the source, in its directoriesOrder.
    void AddFolder(const QString& name, const QString& directory, bool enabled = true,
                   bool includeSubDirectories = true) {
        TestStore::AddPhotoFolder(SourceKey, name, directory, includeSubDirectories, enabled);
    }

    void Refresh() { RefreshComputerPhotos(Entry(), dm); }
    QStringList ListedPaths() {
        QStringList paths;
        for (const TComputerPhoto& photo : Entry().computerPhotos) paths << photo.path;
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
        {"c.jpg", Utc(2024, 3, 1)},
        {"a.jpg", Utc(2023, 10, 29, 1, 10)},  // 02:10 CET, the second time that hour
        {"e.jpg", Utc(2023, 10, 29, 0, 30)},  // 02:30 CEST
        // Around the moment when seconds since 1970 gained a tenth digit.
        {"b.jpg", Utc(2001, 9, 9, 1, 46, 41)},
        {"f.jpg", Utc(2001, 9, 9, 1, 46, 39)},
        {"d.jpg", Utc(1960, 5, 1)},  // before 1970
        {"g.jpg", Utc(1925, 6, 1)},  // when days since 1899 had four digits
    };
    QStringList newestFirst;
    for (const File& file : files) {
        newestFirst << PicturePath(QLatin1String(file.name));
        WriteTestFile(newestFirst.last(), "picture", file.modified);
    }
    AddFolder(QStringLiteral("photos"), pictures.path());

    Refresh();
    EXPECT_EQ(ListedPaths(), newestFirst);
    // The folder keeps its own list oldest first, with the keys that ordered it.
    ASSERT_EQ(Entry().directories.size(), 1);
    const TComputerPhotos& folderList = Entry().directories.first().photos;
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
        WriteTestFile(PicturePath(QLatin1String(c.name)), c.bytes);
        if (c.listed) expected << PicturePath(QLatin1String(c.name));
    }
    AddFolder(QStringLiteral("photos"), pictures.path());

    Refresh();
    EXPECT_EQ(Sorted(ListedPaths()), Sorted(expected));
}

TEST_F(ComputerPhotosSourceTest, EntersSubfoldersOnlyWhenAsked) {
    const QString top = PicturePath(QStringLiteral("top.jpg"));
    const QString below = PicturePath(QStringLiteral("one/below.png"));
    const QString deep = PicturePath(QStringLiteral("one/.two/deep.jpg"));
    for (const QString& path : {top, below, deep}) WriteTestFile(path);
    struct Case {
        bool includeSubDirectories;
        QStringList listed;
    };
    for (const Case& c : {Case{true, {top, below, deep}}, Case{false, {top}}}) {
        SCOPED_TRACE(c.includeSubDirectories ? "with subfolders" : "without subfolders");
        AddFolder(QStringLiteral("photos"), pictures.path(), true, c.includeSubDirectories);
        Entry().directories.clear();  // as for a new entry: the folder settings are read anew

        Refresh();
        EXPECT_EQ(Sorted(ListedPaths()), Sorted(c.listed));
        ASSERT_EQ(Entry().directories.size(), 1);
        ASSERT_TRUE(Entry().directories.first().watcher);
        EXPECT_EQ(Entry().directories.first().watcher->WithSubtree(), c.includeSubDirectories);
    }
}

// Photo folders are often links on Linux: the folder itself, and folders inside it that lead to
// pictures kept elsewhere. Each picture is listed once, under the path the walk first reaches
// it by, however many links lead to it and even when they go round in a circle.
TEST_F(ComputerPhotosSourceTest, FollowsLinkedFoldersAndListsEachPictureOnce) {
    const auto path = [this](const char* relative) { return PicturePath(QLatin1String(relative)); };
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
        AddFolder(QStringLiteral("photos"), folder, true, c.includeSubDirectories);
        Entry().directories.clear();

        Refresh();
        QStringList expected;
        for (const QString& relative : c.listed) expected << folder + QLatin1Char('/') + relative;
        EXPECT_EQ(Sorted(ListedPaths()), Sorted(expected));
        ASSERT_EQ(Entry().directories.size(), 1);
        EXPECT_TRUE(Entry().directories.first().watcher);
    }
}

TEST_F(ComputerPhotosSourceTest, OrderByListPutsTheLastFolderFirst) {
    // The first folder's pictures are the newest: a sort by time would list them first.
    const QString first = PicturePath(QStringLiteral("first"));
    const QString second = PicturePath(QStringLiteral("second"));
    WriteTestFile(first + QStringLiteral("/new.jpg"), "picture", Utc(2024, 5, 2));
    WriteTestFile(first + QStringLiteral("/newer.jpg"), "picture", Utc(2024, 5, 3));
    WriteTestFile(second + QStringLiteral("/old.jpg"), "picture", Utc(2010, 1, 1));
    WriteTestFile(second + QStringLiteral("/older.jpg"), "picture", Utc(2009, 1, 1));
    AddFolder(QStringLiteral("f1"), first);
    AddFolder(QStringLiteral("f2"), second);
    SourceSettings().WriteBool(QStringLiteral("orderByList"), true);

    Refresh();
    EXPECT_EQ(
        ListedPaths(),
        QStringList({second + QStringLiteral("/old.jpg"), second + QStringLiteral("/older.jpg"),
                     first + QStringLiteral("/newer.jpg"), first + QStringLiteral("/new.jpg")}));
}

TEST_F(ComputerPhotosSourceTest, RandomOrderListsEveryPictureOnce) {
    QStringList all;
    for (int i = 0; i < 8; ++i) {
        all << PicturePath(QStringLiteral("sub/%1.jpg").arg(i));
        WriteTestFile(all.last(), "picture", Utc(2020, 1, 1 + i));
    }
    AddFolder(QStringLiteral("photos"), pictures.path());
    SourceSettings().WriteBool(QStringLiteral("orderByDate"), false);

    QSet<QStringList> orders;
    for (int run = 0; run < 20; ++run) {
        Refresh();
        EXPECT_EQ(Sorted(ListedPaths()), all);
        orders.insert(ListedPaths());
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
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) WriteTestFile(PicturePath(name));
    AddFolder(QStringLiteral("photos"), pictures.path());
    SourceSettings().WriteBool(QStringLiteral("orderByDate"), false);
    SourceSettings().WriteBool(QStringLiteral("orderByList"), true);
    constexpr int Refreshes = 3000;
    constexpr int Orders = 6;
    constexpr double Expected = double(Refreshes) / Orders;

    QHash<QStringList, int> seen;
    for (int run = 0; run < Refreshes; ++run) {
        Refresh();
        ++seen[ListedPaths()];
    }
    EXPECT_EQ(seen.size(), Orders);
    double chiSquared = 0;
    for (const int count : seen) chiSquared += (count - Expected) * (count - Expected) / Expected;
    EXPECT_LT(chiSquared, 20.5);  // 99.9% of chi-squared with 5 degrees of freedom
}

TEST_F(ComputerPhotosSourceTest, DisabledAndMissingFoldersAddNothingAndAreNotWatched) {
    const QString offFolder = PicturePath(QStringLiteral("off"));
    const QString onFolder = PicturePath(QStringLiteral("on"));
    WriteTestFile(offFolder + QStringLiteral("/hidden-away.jpg"));
    WriteTestFile(onFolder + QStringLiteral("/shown.jpg"));
    AddFolder(QStringLiteral("off"), offFolder, false);
    AddFolder(QStringLiteral("gone"), PicturePath(QStringLiteral("gone")));
    AddFolder(QStringLiteral("blank"), QString());
    AddFolder(QStringLiteral("on"), onFolder);
    // "nokey" has no subkey and is left out of the folder records.
    SourceSettings().WriteString(QStringLiteral("directoriesOrder"),
                                 QStringLiteral("off,gone,nokey,blank,on"));

    Refresh();
    EXPECT_EQ(ListedPaths(), QStringList{onFolder + QStringLiteral("/shown.jpg")});
    QStringList keyNames;
    for (const TDSComputerPhotoDirectory& folder : Entry().directories) {
        keyNames << folder.keyName;
        SCOPED_TRACE(qPrintable(folder.keyName));
        EXPECT_EQ(bool(folder.watcher), folder.keyName == QStringLiteral("on"));
        EXPECT_EQ(folder.photos.isEmpty(), folder.keyName != QStringLiteral("on"));
    }
    EXPECT_EQ(keyNames, QStringList({"off", "gone", "blank", "on"}));
}

TEST_F(ComputerPhotosSourceTest, AModuleThatWatchesNoFoldersStillListsThem) {
    const QString folder = PicturePath(QStringLiteral("on"));
    WriteTestFile(folder + QStringLiteral("/shown.jpg"));
    AddFolder(QStringLiteral("on"), folder);
    SourceSettings().WriteString(QStringLiteral("directoriesOrder"), QStringLiteral("on"));
    dm.watchesPhotoFolders = false;

    Refresh();
    EXPECT_EQ(ListedPaths(), QStringList{folder + QStringLiteral("/shown.jpg")});
    ASSERT_EQ(Entry().directories.size(), 1);
    EXPECT_FALSE(Entry().directories.first().watcher);
}

TEST_F(ComputerPhotosSourceTest, NoFoldersGiveAnEmptyListAndAnEmptyCacheFile) {
    // What an earlier refresh left must not survive.
    Entry().computerPhotos = {{.path = QStringLiteral("/old/picture.jpg"), .sort_key = {}}};
    ASSERT_TRUE(SaveValue(CacheFile(), Entry().computerPhotos));

    Refresh();
    EXPECT_TRUE(Entry().computerPhotos.isEmpty());
    EXPECT_TRUE(Entry().directories.isEmpty());
    TComputerPhotos cached = {{.path = QStringLiteral("stale"), .sort_key = {}}};
    EXPECT_TRUE(LoadValue(CacheFile(), cached));
    EXPECT_TRUE(cached.isEmpty());
}

TEST_F(ComputerPhotosSourceTest, SavesTheListAndEndsTheRefresh) {
    WriteTestFile(PicturePath(QStringLiteral("a.jpg")), "picture", Utc(2022, 1, 1));
    WriteTestFile(PicturePath(QStringLiteral("b/b.png")), "picture", Utc(2023, 1, 1));
    AddFolder(QStringLiteral("photos"), pictures.path());
    dm.now = 45300.125;

    Refresh();
    ASSERT_EQ(Entry().computerPhotos.size(), 2);
    EXPECT_TRUE(Entry().computerPhotos.first().sort_key.isEmpty());
    TComputerPhotos cached;
    ASSERT_TRUE(LoadValue(CacheFile(), cached));
    EXPECT_EQ(cached, Entry().computerPhotos);
    EXPECT_FALSE(Entry().busy);
    EXPECT_EQ(Entry().lastCheck, 45300.125);
}

TEST_F(ComputerPhotosSourceTest, AChangeInAWatchedFolderMarksThatFolder) {
    const QString quiet = PicturePath(QStringLiteral("quiet"));
    const QString busy = PicturePath(QStringLiteral("busy"));
    ASSERT_TRUE(QDir().mkpath(quiet));
    ASSERT_TRUE(QDir().mkpath(busy + QStringLiteral("/year/month")));
    AddFolder(QStringLiteral("quiet"), quiet);
    AddFolder(QStringLiteral("busy"), busy);
    Refresh();
    ASSERT_EQ(Entry().directories.size(), 2);

    WriteTestFile(busy + QStringLiteral("/year/month/new.jpg"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dm.reported.isEmpty(); }, 5000));
    EXPECT_EQ(dm.reported.first(), Entry().directories[1].watcher.get());
    EXPECT_FALSE(Entry().directories[0].dirty);
    EXPECT_TRUE(Entry().directories[1].dirty);

    // A watcher that belongs to no folder marks nothing.
    platform::DirectoryWatcher stranger(quiet, false);
    EXPECT_FALSE(MarkPhotoFolderChanged(dm.entries, &stranger));
    EXPECT_FALSE(Entry().directories[0].dirty);
}

}  // namespace

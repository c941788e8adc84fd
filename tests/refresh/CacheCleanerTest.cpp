#include "DataFolders.h"
#include "TCleanDirectoriesThread.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <vector>

namespace {

// Far from the real date, so that only the given clock can make these times young or old.
const QDateTime Now(QDate(2031, 6, 15), QTime(12, 0));

void WriteFileWithTimes(const QString& path, const QDateTime& read, const QDateTime& modified) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("picture");
    ASSERT_TRUE(file.setFileTime(read, QFileDevice::FileAccessTime));
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

// Sets the times of a symbolic link itself, not of what it leads to.
void SetLinkTimes(const QString& link, const QDateTime& read, const QDateTime& modified) {
    const auto timeOf = [](const QDateTime& time) {
        const qint64 ms = time.toMSecsSinceEpoch();
        return timespec{time_t(ms / 1000), long(ms % 1000) * 1'000'000};
    };
    const timespec times[2] = {timeOf(read), timeOf(modified)};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(link).constData(), times, AT_SYMLINK_NOFOLLOW),
              0)
        << link.toStdString();
}

QDateTime DaysBefore(double days) {
    return Now.addSecs(qint64(-days * 24 * 3600));
}

TEST(CacheCleaner, DeletesThePicturesUnreadForLongerThanTheirFoldersAllow) {
    QTemporaryDir root;
    const DataFolders folders =
        DataFolders::Under(root.filePath("program/"), root.filePath("data/"));
    folders.CreateAll();
    struct Case {
        QString path;
        double daysUnread;
        bool kept;
        double daysUnchanged = 400;
    };
    const std::vector<Case> cases = {
        {folders.facebookImages + "old.jpg", 6, false},
        {folders.facebookImages + "young.jpg", 4.9, true},
        // The last read counts, not the last change.
        {folders.facebookImages + "changed lately.jpg", 6, false, 0.1},
        {folders.facebookImages + ".hidden.png", 6, false},
        {folders.facebookImages + "sub/old.jpg", 400, true},
        {folders.instagramImages + "old.jpg", 2, false},
        {folders.instagramImages + "young.jpg", 0.9, true},
        {folders.rssImages + "old.gif", 5.1, false},
        {folders.rssImages + "young.gif", 4.9, true},
        {folders.pinterestImages + "old.png", 5.1, false},
        {folders.pinterestImages + "young.png", 4.9, true},
        {folders.twitterImages + "old.jpg", 400, true},
        {folders.facebook + "old.arr", 400, true},
        {folders.rss + "old.arr", 400, true},
        {folders.data + "old.bin", 400, true},
    };
    for (const Case& c : cases)
        WriteFileWithTimes(c.path, DaysBefore(c.daysUnread), DaysBefore(c.daysUnchanged));

    TCleanDirectoriesThread cleaner(folders, [] { return Now; });
    cleaner.start();
    ASSERT_TRUE(cleaner.wait(QDeadlineTimer(5000)));

    for (const Case& c : cases)
        EXPECT_EQ(QFileInfo::exists(c.path), c.kept) << c.path.toStdString();
    EXPECT_TRUE(QFileInfo(folders.facebookImages + "sub").isDir());
}

// A link in a picture folder (where another system has a directory junction) ages by its own last
// read, whatever the time of what it leads to, and removing it removes the link alone: the
// folder or picture it leads to stays, with everything in it.
TEST(CacheCleaner, ALinkGoesByItsOwnLastReadAndOnlyTheLinkIsRemoved) {
    QTemporaryDir root;
    const DataFolders folders =
        DataFolders::Under(root.filePath("program/"), root.filePath("data/"));
    folders.CreateAll();
    // What the links lead to, each read long ago or just now as its name says.
    const QString album = folders.facebookImages + "album";
    const QString outside = root.filePath("outside");
    const QString oldPicture = root.filePath("old.jpg");
    const QString freshPicture = root.filePath("fresh.jpg");
    WriteFileWithTimes(album + "/old.jpg", DaysBefore(400), DaysBefore(400));
    WriteFileWithTimes(outside + "/old.jpg", DaysBefore(400), DaysBefore(400));
    WriteFileWithTimes(oldPicture, DaysBefore(400), DaysBefore(400));
    WriteFileWithTimes(freshPicture, DaysBefore(0), DaysBefore(0));
    struct Case {
        QString link;
        QString target;
        double daysUnread;
        bool kept;
    };
    const std::vector<Case> cases = {
        {folders.facebookImages + "old link to a folder inside", album, 6, false},
        {folders.facebookImages + "young link to a folder inside", album, 4, true},
        {folders.instagramImages + "old link to a folder outside", outside, 2, false},
        {folders.rssImages + "young link to a folder outside", outside, 4, true},
        {folders.pinterestImages + "old link to a fresh picture", freshPicture, 6, false},
        {folders.facebookImages + "young link to an old picture", oldPicture, 1, true},
        {folders.facebookImages + "old link to nothing", root.filePath("missing"), 6, false},
        {folders.twitterImages + "old link to a folder", outside, 400, true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(QFile::link(c.target, c.link)) << c.link.toStdString();
        SetLinkTimes(c.link, DaysBefore(c.daysUnread), DaysBefore(400));
    }

    TCleanDirectoriesThread cleaner(folders, [] { return Now; });
    cleaner.start();
    ASSERT_TRUE(cleaner.wait(QDeadlineTimer(5000)));

    for (const Case& c : cases)
        EXPECT_EQ(QFileInfo(c.link).isSymLink(), c.kept) << c.link.toStdString();
    for (const QString& stays :
         {album + "/old.jpg", outside + "/old.jpg", oldPicture, freshPicture})
        EXPECT_TRUE(QFileInfo(stays).isFile()) << stays.toStdString();
}

// The scaled photos go by age like the pictures, and beyond that by total size, the least
// recently read first.
TEST(CacheCleaner, ScaledPhotosGoByAgeThenTheLeastRecentlyReadBeyondTheirBound) {
    QTemporaryDir root;
    const DataFolders folders =
        DataFolders::Under(root.filePath("program/"), root.filePath("data/"));
    folders.CreateAll();
    const QString scaled = root.filePath("cache/Tilevista/scaled/");
    struct Case {
        const char* name;
        double daysUnread;
        int bytes;
        bool kept;
    };
    // 1,000 bytes allowed: after the old one, the 900 bytes read longest ago must go too.
    const std::vector<Case> cases = {
        {"old.jpg", 31, 10, false},
        {"read 20 days ago.jpg", 20, 900, false},
        {"read 10 days ago.jpg", 10, 500, true},
        {"read today.jpg", 0.1, 400, true},
        {"left by a crash.jpg.Xa81zQ", 3, 50, true},
    };
    for (const Case& c : cases) {
        const QString path = scaled + c.name;
        WriteFileWithTimes(path, Now, Now);
        ASSERT_TRUE(QFile::resize(path, c.bytes));
        SetLinkTimes(path, DaysBefore(c.daysUnread), DaysBefore(c.daysUnread));
    }

    TCleanDirectoriesThread cleaner(folders, [] { return Now; });
    cleaner.AlsoPruneScaledPhotos(scaled, 1000);
    cleaner.start();
    ASSERT_TRUE(cleaner.wait(QDeadlineTimer(5000)));

    for (const Case& c : cases) EXPECT_EQ(QFileInfo::exists(scaled + c.name), c.kept) << c.name;
}

}  // namespace

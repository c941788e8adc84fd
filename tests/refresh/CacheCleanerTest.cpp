#include "DataFolders.h"
#include "TCleanDirectoriesThread.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
    const auto daysBefore = [](double days) { return Now.addSecs(qint64(-days * 24 * 3600)); };
    for (const Case& c : cases)
        WriteFileWithTimes(c.path, daysBefore(c.daysUnread), daysBefore(c.daysUnchanged));

    TCleanDirectoriesThread cleaner(folders, [] { return Now; });
    cleaner.start();
    ASSERT_TRUE(cleaner.wait(QDeadlineTimer(5000)));

    for (const Case& c : cases)
        EXPECT_EQ(QFileInfo::exists(c.path), c.kept) << c.path.toStdString();
    EXPECT_TRUE(QFileInfo(folders.facebookImages + "sub").isDir());
}

}  // namespace

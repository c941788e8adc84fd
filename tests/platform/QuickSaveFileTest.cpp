/*
 * Checks QuickSaveFile, which replaces its target only on Commit and leaves no other file beside
 * it. Write drives one save: Open, Reserve, a single write to Device, then Commit when asked. The
 * QuickSaveFile is destroyed when Write returns, so an uncommitted save ends there.
 */
#include "QuickSaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

mode_t Mode(const QString& path) {
    struct stat status {};
    // Mode keeps only the permission bits. It returns 0 when stat fails, so a missing file reads
    // as having no permissions.
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

bool Write(const QString& path, const QByteArray& bytes, bool commit, qint64 reserve = 0) {
    platform::QuickSaveFile file(path);
    if (!file.Open()) return false;
    file.Reserve(reserve);
    if (file.Device().write(bytes) != bytes.size()) return false;
    return !commit || file.Commit();
}

}  // namespace

TEST(QuickSaveFile, TheTargetIsReplacedWholeOrNotAtAllAndNothingIsLeftBeside) {
    // Umask 027 removes group write and every bit for others. A new file asked for 0666 therefore
    // comes out 0666 & ~027 = 0640.
    const mode_t umaskBefore = ::umask(027);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString target = folder.filePath("picture.bmp");

    ASSERT_TRUE(Write(target, "first", true));
    EXPECT_EQ(Contents(target), "first");
    EXPECT_EQ(Mode(target), mode_t(0640)) << "a new file: 0666 less the umask";

    ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // One MiB is reserved but only six bytes are written. The committed file must hold just
    // "second".
    ASSERT_TRUE(Write(target, "second", true, 1 << 20));
    EXPECT_EQ(Contents(target), "second") << "what is not written of the reserve is cut off";
    EXPECT_EQ(Mode(target), mode_t(0600)) << "a replaced file keeps its permissions";

    // Write returns true here because commit is false. The file is destroyed without a commit, so
    // the target keeps "second".
    EXPECT_TRUE(Write(target, "never committed", false));
    EXPECT_EQ(Contents(target), "second");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"picture.bmp"});
    ::umask(umaskBefore);
}

TEST(QuickSaveFile, AFolderThatTakesNoFileOrATargetThatCannotBeReplacedFails) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The parent folder does not exist, so the save cannot succeed.
    EXPECT_FALSE(Write(folder.filePath("missing/picture.bmp"), "bytes", true));

    // A folder of files where the file should go: the rename fails, the folder stays.
    const QString target = folder.filePath("taken");
    ASSERT_TRUE(QDir().mkpath(target + "/inside"));
    EXPECT_FALSE(Write(target, "bytes", true));
    EXPECT_TRUE(QFileInfo(target + "/inside").isDir());
    // No file at all is left in the temporary folder, neither the written bytes nor anything else.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{});
}

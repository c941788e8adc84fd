// Copying a file over another the way the photo's Save as does: the target is replaced only by a
// whole copy, and never when it is the source itself.
#include "FileCopy.h"

#include "FileTree.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The photo is 300000 bytes of 'p' followed by a distinct tail. A copy that lacks its end
// therefore does not compare equal to Photo.
const QByteArray Photo = QByteArray(300000, 'p') + "end of the photo";
const QByteArray Other = "the other picture";

// What the file holds, named for the messages.
std::string Holds(const QString& path) {
    // Holds reduces the file to a label that reads well in a failed EXPECT_EQ. The label is one of
    // the two known contents, a byte count for anything else, or "nothing readable" when the file
    // cannot be opened.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "nothing readable";
    const QByteArray bytes = file.readAll();
    if (bytes == Photo) return "the photo";
    if (bytes == Other) return "the other picture";
    return std::to_string(bytes.size()) + " other bytes";
}

}  // namespace

TEST(FileCopy, TheTargetIsReplacedOnlyByAWholeCopyAndNeverWhenItIsTheSource) {
    struct Case {
        const char* what;
        // Makes the source and the target in the folder; both exist before the copy unless
        // the case says otherwise.
        std::function<std::pair<QString, QString>(const QString& folder)> make;
        // This is the result CopyFileAtomically must return for the case.
        platform::CopyOutcome outcome;
        const char* targetAfter;  // what the target holds afterwards
    };
    const auto photoAt = [](const QString& folder) {
        WriteTestFile(folder + "/photos/photo.jpg", Photo);
        return folder + "/photos/photo.jpg";
    };
    // The SameFile rows reach the photo by the identical path, by a path with .. and ., through a
    // link to the file, and through a linked folder. Each must be recognised and the photo left
    // whole. The Failed rows must keep the existing target: once for a source that does not exist,
    // and once for a source that opens but fails while being read.
    const std::vector<Case> cases = {
        {"a new file",
         [&](const QString& folder) {
             QDir().mkpath(folder + "/saved");
             return std::pair{photoAt(folder), folder + "/saved/copy.jpg"};
         },
         platform::CopyOutcome::Copied, "the photo"},
        {"another existing file",
         [&](const QString& folder) {
             WriteTestFile(folder + "/saved/other.jpg", Other);
             return std::pair{photoAt(folder), folder + "/saved/other.jpg"};
         },
         platform::CopyOutcome::Copied, "the photo"},
        {"the photo itself",
         [&](const QString& folder) {
             const QString photo = photoAt(folder);
             return std::pair{photo, photo};
         },
         platform::CopyOutcome::SameFile, "the photo"},
        {"the photo by another spelling of its path",
         [&](const QString& folder) {
             const QString photo = photoAt(folder);
             return std::pair{photo, folder + "/photos/../photos/./photo.jpg"};
         },
         platform::CopyOutcome::SameFile, "the photo"},
        {"a link to the photo",
         [&](const QString& folder) {
             const QString photo = photoAt(folder);
             QFile::link(photo, folder + "/link.jpg");
             return std::pair{photo, folder + "/link.jpg"};
         },
         platform::CopyOutcome::SameFile, "the photo"},
        {"the photo through a linked folder",
         [&](const QString& folder) {
             const QString photo = photoAt(folder);
             QFile::link(folder + "/photos", folder + "/linked");
             return std::pair{photo, folder + "/linked/photo.jpg"};
         },
         platform::CopyOutcome::SameFile, "the photo"},
        {"another existing file, the photo gone meanwhile",
         [&](const QString& folder) {
             WriteTestFile(folder + "/saved/other.jpg", Other);
             return std::pair{folder + "/photos/gone.jpg", folder + "/saved/other.jpg"};
         },
         platform::CopyOutcome::Failed, "the other picture"},
        {"another existing file, the photo failing while it is read",
         [&](const QString& folder) {
             WriteTestFile(folder + "/saved/other.jpg", Other);
             // Reading a process's memory from its start fails: nothing is mapped there.
             return std::pair{QStringLiteral("/proc/self/mem"), folder + "/saved/other.jpg"};
         },
         platform::CopyOutcome::Failed, "the other picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const auto [source, target] = c.make(folder.path());
        EXPECT_EQ(platform::CopyFileAtomically(source, target), c.outcome);
        EXPECT_EQ(Holds(target), c.targetAfter);
        // The source is checked for damage only when it is the real photo. The missing file and
        // /proc/self/mem have no contents to keep.
        if (source == folder.path() + "/photos/photo.jpg") {
            EXPECT_EQ(Holds(source), "the photo") << "the photo is intact";
        }
        // No temporary copy stays behind beside the target.
        const QStringList left = QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files);
        for (const QString& name : left) EXPECT_TRUE(name.endsWith(".jpg")) << name.toStdString();
    }
}

// The target path names an existing folder that holds a file. The copy must fail, and the file
// inside must keep its contents.
TEST(FileCopy, AFolderInThePlaceOfTheTargetIsNotTouched) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    WriteTestFile(folder.path() + "/photo.jpg", Photo);
    WriteTestFile(folder.path() + "/album/inside.jpg", Other);
    EXPECT_EQ(platform::CopyFileAtomically(folder.path() + "/photo.jpg", folder.path() + "/album"),
              platform::CopyOutcome::Failed);
    EXPECT_EQ(Holds(folder.path() + "/album/inside.jpg"), "the other picture");
}

/*
 * Checks ScaledPhotoCache, which returns the scaled picture for a photo path and a scaling key and
 * calls the given make function only when neither its memory nor its disk folder holds a valid
 * picture. CountingMake hands out closures that count their calls, so each test reads from the
 * counts which layer answered. The fixture writes a red JPEG into a temporary directory and names
 * a cache folder two levels below it that does not yet exist. A second ScaledPhotoCache on the
 * same folder stands for a later run of the program, with empty memory and only the disk to
 * answer.
 */
#include "ScaledPhotoCache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Premultiplied ARGB, the format the cache is expected to give back from disk.
QImage Solid(QColor colour, QSize size = {40, 30}) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

void WritePhoto(const QString& path, QColor colour) {
    QImageWriter writer(path, "jpeg");
    writer.setQuality(95);
    // An ASSERT in a helper returns only from the helper, so the calling test goes on after a
    // failed write.
    ASSERT_TRUE(writer.write(Solid(colour, {64, 48}))) << path.toStdString();
}

// A make that records its calls and gives the picture it is told.
struct CountingMake {
    int calls = 0;
    QImage result = Solid(Qt::red);
    // The closures capture this, so the CountingMake must outlive them; all of them share its one
    // counter and result.
    std::function<QImage()> operator()() {
        return [this] {
            ++calls;
            return result;
        };
    }
};

bool Near(QColor a, QColor b, int tolerance = 4) {
    // Colours may differ by a few levels because JPEG is lossy, but alpha must match exactly.
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance && a.alpha() == b.alpha();
}

QStringList CachedFiles(const QString& folder) {
    return QDir(folder).entryList(QDir::Files);
}

class ScaledPhotoCacheTest : public testing::Test {
protected:
    void SetUp() override {
        m_photo = m_root.filePath("photo.jpg");
        m_folder = m_root.filePath("cache/scaled/");
        WritePhoto(m_photo, Qt::red);
    }

    QTemporaryDir m_root;
    QString m_photo;
    QString m_folder;
};

}  // namespace

TEST_F(ScaledPhotoCacheTest, APhotoScaledOnceComesFromMemoryThenFromDisk) {
    CountingMake make;
    ScaledPhotoCache cache(m_folder);
    EXPECT_EQ(cache.Scaled(m_photo, "grid 40", make()), make.result);
    EXPECT_EQ(cache.Scaled(m_photo, "grid 40", make()), make.result);
    EXPECT_EQ(make.calls, 1);
    // The second call came from memory, and exactly one file was written.
    EXPECT_EQ(CachedFiles(m_folder).size(), 1);
    // Copies of the user's photos: the folder and the one above are the user's alone.
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // None of the group or other bits may be set, on the folder or on its parent.
    EXPECT_EQ(QFileInfo(m_folder).permissions() & others, 0);
    EXPECT_EQ(QFileInfo(m_root.filePath("cache")).permissions() & others, 0);

    // Another run of the program: the disk has it, as a JPEG close to the picture made.
    ScaledPhotoCache later(m_folder);
    const QImage fromDisk = later.Scaled(m_photo, "grid 40", make());
    EXPECT_EQ(make.calls, 1);
    ASSERT_EQ(fromDisk.size(), make.result.size());
    // Premultiplied even though a JPEG holds no alpha.
    EXPECT_EQ(fromDisk.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_TRUE(Near(fromDisk.pixelColor(20, 15), Qt::red));

    // Another way of scaling is another picture.
    later.Scaled(m_photo, "grid 80", make());
    EXPECT_EQ(make.calls, 2);
}

// A modification time that the file system keeps exactly, so that putting it back is exact.
const QDateTime WholeSecond = QDateTime::fromSecsSinceEpoch(1'700'000'000);

// Whatever happens to the photo after it was cached, the cached picture is not shown for it,
// neither from memory nor from disk.
TEST_F(ScaledPhotoCacheTest, AChangedMovedOrRemovedPhotoIsNeverServedFromTheCache) {
    struct Case {
        const char* name;
        std::function<void(const QString& photo)> change;
        bool photoRemains;
    };
    const Case cases[] = {
        {"a byte changed in place, the time put back",
         [](const QString& photo) {
             QFile file(photo);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             ASSERT_TRUE(file.seek(file.size() / 2));
             // Inverting every bit of the middle byte changes the content while keeping the size.
             const char byte = file.read(1).at(0);
             ASSERT_TRUE(file.seek(file.size() / 2));
             file.write(QByteArray(1, char(~byte)));
             ASSERT_TRUE(file.flush());
             ASSERT_TRUE(file.setFileTime(WholeSecond, QFileDevice::FileModificationTime));
         },
         true},
        {"replaced by a rename",
         [](const QString& photo) {
             // A new file under another name renamed over the photo: the same path, but another
             // file with blue content.
             WritePhoto(photo + ".new.jpg", Qt::blue);
             QFile::remove(photo);
             ASSERT_TRUE(QFile::rename(photo + ".new.jpg", photo));
         },
         true},
        {"moved away",
         [](const QString& photo) { ASSERT_TRUE(QFile::rename(photo, photo + ".moved.jpg")); },
         false},
        {"removed", [](const QString& photo) { ASSERT_TRUE(QFile::remove(photo)); }, false},
    };
    for (const Case& c : cases)
        for (const bool sameRun : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.name << (sameRun ? ", same run" : ", next run"));
            QTemporaryDir root;
            const QString photo = root.filePath("photo.jpg");
            WritePhoto(photo, Qt::red);
            {
                QFile file(photo);
                ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                ASSERT_TRUE(file.setFileTime(WholeSecond, QFileDevice::FileModificationTime));
            }
            const QString folder = root.filePath("scaled/");
            auto cache = std::make_unique<ScaledPhotoCache>(folder);
            CountingMake first;
            cache->Scaled(photo, "grid 40", first());
            ASSERT_EQ(CachedFiles(folder).size(), 1);

            c.change(photo);
            // A new cache drops everything held in memory, leaving only the disk copy to be
            // checked.
            if (!sameRun) cache = std::make_unique<ScaledPhotoCache>(folder);
            // The renderer's make fails on a missing file.
            CountingMake again;
            // For a missing photo make gives a null image, and the cache must return that rather
            // than the stale red picture.
            again.result = c.photoRemains ? Solid(Qt::blue) : QImage();
            const QImage shown = cache->Scaled(photo, "grid 40", again());
            EXPECT_EQ(again.calls, 1);
            EXPECT_EQ(shown, again.result);
        }
}

TEST_F(ScaledPhotoCacheTest, ALinkAndItsPhotoShareOnePicture) {
    const QString link = m_root.filePath("link.jpg");
    // A symbolic link to the photo; one make call for both paths means the cache treats them as
    // one photo.
    ASSERT_TRUE(QFile::link(m_photo, link));
    CountingMake make;
    ScaledPhotoCache cache(m_folder);
    cache.Scaled(m_photo, "grid 40", make());
    cache.Scaled(link, "grid 40", make());
    EXPECT_EQ(make.calls, 1);
}

// A cache folder that cannot be made, or a cached file that cannot be read, only costs the time
// of scaling the photo again.
TEST_F(ScaledPhotoCacheTest, AnUnwritableOrUnreadableCacheIsPassedOver) {
    const QString blocker = m_root.filePath("not a folder");
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    CountingMake make;
    // The blocker is a plain file, so no folder can be made beneath it.
    const QString unwritable = blocker + "/scaled/";
    EXPECT_EQ(ScaledPhotoCache(unwritable).Scaled(m_photo, "grid 40", make()), make.result);
    EXPECT_EQ(ScaledPhotoCache(unwritable).Scaled(m_photo, "grid 40", make()), make.result);
    // Neither run finds anything on disk, and each temporary cache's memory ends with it, so make
    // runs twice.
    EXPECT_EQ(make.calls, 2);

    ScaledPhotoCache(m_folder).Scaled(m_photo, "grid 40", make());
    const QStringList files = CachedFiles(m_folder);
    ASSERT_EQ(files.size(), 1);
    QFile cached(QDir(m_folder).filePath(files.first()));
    // Overwriting the cached file with text makes it undecodable.
    ASSERT_TRUE(cached.open(QIODevice::WriteOnly | QIODevice::Truncate));
    cached.write("not a picture");
    cached.close();
    EXPECT_EQ(ScaledPhotoCache(m_folder).Scaled(m_photo, "grid 40", make()), make.result);
    // Two calls from the unwritable runs, one to fill m_folder, and one more after the file was
    // spoiled.
    EXPECT_EQ(make.calls, 4);
    // Written again whole.
    EXPECT_GT(QFileInfo(cached).size(), 100);
}

TEST_F(ScaledPhotoCacheTest, MemoryKeepsTheMostRecentlyUsedWithinItsBound) {
    QStringList photos;
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
        photos << m_root.filePath(name);
        WritePhoto(photos.last(), Qt::green);
    }
    // A 40x30 picture at 4 bytes a pixel is 4800 bytes, so the bound of 9600 holds two.
    const qint64 one = Solid(Qt::red).sizeInBytes();
    ScaledPhotoCache cache({}, 2 * one);  // no folder: memory only
    CountingMake a, b, c;
    cache.Scaled(photos[0], "r", a());
    cache.Scaled(photos[1], "r", b());
    cache.Scaled(photos[0], "r", a());  // a is now the most recent
    cache.Scaled(photos[2], "r", c());  // b leaves
    EXPECT_LE(cache.MemoryBytes(), 2 * one);
    cache.Scaled(photos[0], "r", a());
    cache.Scaled(photos[1], "r", b());
    // a stayed in memory throughout, b was evicted and made again, which in turn evicted c.
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 2);
    EXPECT_EQ(c.calls, 1);
}

TEST_F(ScaledPhotoCacheTest, OnlyOpaquePicturesAndWholeResultsAreKept) {
    struct Case {
        const char* name;
        QImage result;
        int callsAfterTwoRuns;
    } const cases[] = {
        {"translucent: memory only", Solid(QColor(255, 0, 0, 128)), 2},
        {"empty: never kept", QImage(), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        CountingMake make;
        make.result = c.result;
        for (int run = 0; run < 2; ++run) {
            ScaledPhotoCache cache(root.filePath("scaled/"));
            cache.Scaled(m_photo, "r", make());
            cache.Scaled(m_photo, "r", make());
        }
        EXPECT_EQ(make.calls, c.callsAfterTwoRuns);
        // In neither case is anything written to the folder.
        EXPECT_TRUE(CachedFiles(root.filePath("scaled/")).isEmpty());
    }
}

/*
 * Tests the typed cache-file functions: round trips for every value type, rejection of damaged,
 * truncated or impossible bytes, and saves that either replace a file whole or leave it untouched.
 * Bad byte cases are made by editing the encoding of a valid value. They rely on the layout
 * EncodeArr produces: the header ends with a 4-byte version, and the value's element count
 * follows. Each failed LoadValue must return false and reset its target to the default value.
 * FileSizeLimit imitates a full disk by lowering the process's file-size limit while it is in
 * scope.
 */
#include "CacheFiles.h"

#include <sys/resource.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <bit>
#include <csignal>
#include <limits>

#include <gtest/gtest.h>

#include "SampleRecords.h"

namespace {
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An ASSERT inside a void helper returns only from the helper; the calling test goes on with the
// next statement.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Dereferences the encoder's optional result, so it may only be used on values that encode.
template <CacheValue T>
QByteArray Encoded(const T& value) {
    return *EncodeArr(QLatin1String(CacheValueName<T>), value);
}

// Gives the raw little-endian bytes of a value, the number form of .arr files, for patching
// counts, lengths and times into encoded bytes.
template <class T>
QByteArray LittleEndian(T value) {
    const T stored = qToLittleEndian(value);
    return QByteArray(reinterpret_cast<const char*>(&stored), sizeof stored);
}

// Fixes the width at 32 bits, so every count or length patch is exactly four bytes whatever the
// literal's type.
QByteArray LittleEndian32(quint32 value) {
    return LittleEndian(value);
}

// While alive, no file of this process may grow beyond limit bytes: writes past it fail as on a
// full disk (SIGXFSZ, which would end the process, is ignored meanwhile).
class FileSizeLimit {
public:
    // Saves the current limit and the SIGXFSZ handler so the destructor can restore both. Only the
    // soft limit is lowered and the hard maximum is kept, so raising the limit again is allowed.
    explicit FileSizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // The signal is ignored before the limit drops, so no write can end the process in
        // between.
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit lowered{limit, m_saved.rlim_max};
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedHandler);
    }

private:
    rlimit m_saved{};
    void (*m_savedHandler)(int) = nullptr;
};
}  // namespace

TEST(CacheFiles, EveryCacheValueLoadsBackAsSaved) {
    QTemporaryDir dir;
    ForEachCacheValueType([&]<class T>() {
        SCOPED_TRACE(CacheValueName<T>);
        // Missing parent folders are created, as for a new account's folders.
        const QString path =
            dir.filePath(QStringLiteral("%1/photos/{A}.arr").arg(CacheValueName<T>));
        // The target's old content must not survive the load.
        const std::pair<T, T> savedAndOldTarget[] = {{SampleValue<T>(), T{}},
                                                     {T{}, SampleValue<T>()}};
        // The second pair saves an empty value over a target holding the sample, which shows
        // whether a load clears the target or merges into it.
        for (const auto& [saved, oldTarget] : savedAndOldTarget) {
            // Both rounds use the same path, so the second save also replaces an existing file.
            ASSERT_TRUE(SaveValue(path, saved));
            T loaded = oldTarget;
            ASSERT_TRUE(LoadValue(path, loaded));
            EXPECT_EQ(loaded, saved);
        }
    });
}

TEST(CacheFiles, MalformedFilesLoadAsEmpty) {
    using T = TInstagramUsersAndPhotos;
    const QByteArray valid = Encoded(SampleValue<T>());
    const QByteArray emptyList = Encoded(T{});
    // Dropping the empty list's trailing 4-byte element count leaves only the header: magic, type
    // name and version.
    const QByteArray header = emptyList.left(emptyList.size() - 4);
    // The version sits in the header's last four bytes.
    const qsizetype versionAt = header.size() - 4;
    QByteArray otherMagic = valid;
    otherMagic[0] = 'X';
    QByteArray otherVersion = valid;
    otherVersion.replace(versionAt, 4, LittleEndian32(2));
    QByteArray versionZero = valid;
    versionZero.replace(versionAt, 4, LittleEndian32(0));

    // Each byte string must fail to load, from bad headers to counts and lengths that point past
    // the end, and to bytes left after a complete value.
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"empty file", {}},
        {"other magic", otherMagic},
        {"other record type", Encoded(SampleValue<TFacebookFriends>())},
        {"version 2", otherVersion},
        {"version 0", versionZero},
        {"type name longer than the file", "TVARR" + LittleEndian32(0xFFFFFFFF) + "TInstagram"},
        {"huge element count", header + LittleEndian32(0xFFFFFFFF) + valid.mid(header.size() + 4)},
        {"element count one too high", header + LittleEndian32(3) + valid.mid(header.size() + 4)},
        // The first field of the first element is the user's bio.
        {"huge text length", header + LittleEndian32(1) + LittleEndian32(0xFFFFFFF0) + "bio"},
        {"trailing byte", valid + '\0'},
        {"trailing list", valid + emptyList},
    };
    // Each case gets its own folder, so no file from an earlier case is read.
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cache.arr"));
        WriteBytes(path, bytes);
        // Starting from the sample shows whether a failed load resets the target to empty.
        T loaded = SampleValue<T>();
        EXPECT_FALSE(LoadValue(path, loaded));
        EXPECT_EQ(loaded, T{});
    }
}

TEST(CacheFiles, FilesCutShortAnywhereAreMalformed) {
    using T = TInstagramUsersAndPhotos;
    const QByteArray valid = Encoded(SampleValue<T>());
    // Every cut in the header and the first records, then every 37th, then the last bytes.
    std::vector<qsizetype> cuts;
    // Steps by 1 up to 600 bytes, then by 37. For a 1000-byte file this gives 0 to 599, then 600,
    // 637, and so on up to 970.
    for (qsizetype size = 0; size < valid.size(); size += size < 600 ? 1 : 37) cuts.push_back(size);
    // Adds the last 40 sizes so the end of the final record is covered; a few repeat earlier cuts,
    // which is harmless.
    for (qsizetype size = valid.size() - 40; size < valid.size(); ++size) cuts.push_back(size);
    for (const qsizetype size : cuts) {
        T decoded = SampleValue<T>();
        // DecodeArr works on bytes alone. Unlike LoadValue, a failed decode must leave the value
        // exactly as it was.
        ASSERT_FALSE(DecodeArr(valid.left(size), QLatin1String(CacheValueName<T>), decoded))
            << "cut to " << size << " of " << valid.size();
        ASSERT_EQ(decoded, SampleValue<T>()) << "a failed read changed the value";
    }
    // Through a file, a cut file loads as empty.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cache.arr"));
    WriteBytes(path, valid.left(valid.size() / 2));
    T loaded = SampleValue<T>();
    EXPECT_FALSE(LoadValue(path, loaded));
    EXPECT_EQ(loaded, T{});
}

TEST(CacheFiles, ValuesTheWriterCannotProduceAreMalformed) {
    // One photo {"a", "", shown}: the file ends with the text "a" (length 1), an empty text and
    // the flag byte.
    const QByteArray valid = Encoded(TComputerPhotos{{QStringLiteral("a"), {}, true}});
    // The 10 bytes are length 1 (4 bytes), "a" (1), length 0 (4) and the flag (1). The assertion
    // pins this layout before the edits below rely on it.
    ASSERT_EQ(valid.right(10), LittleEndian32(1) + "a" + LittleEndian32(0) + '\1');
    QByteArray flagTwo = valid;
    flagTwo[flagTwo.size() - 1] = '\2';
    QByteArray brokenUtf8 = valid;
    // size()-6 is the byte "a"; 0xFF is never valid in UTF-8.
    brokenUtf8[brokenUtf8.size() - 6] = '\xFF';
    for (const QByteArray& bytes : {flagTwo, brokenUtf8}) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("photos.arr"));
        WriteBytes(path, bytes);
        TComputerPhotos loaded{{QStringLiteral("old"), {}, false}};
        EXPECT_FALSE(LoadValue(path, loaded));
        EXPECT_TRUE(loaded.isEmpty());
    }

    // A time that is not a number cannot be saved, so none is ever read either.
    TPinterestRSSItems items(1);
    items[0].pubDate = std::numeric_limits<double>::quiet_NaN();
    QTemporaryDir dir;
    EXPECT_FALSE(SaveValue(dir.filePath(QStringLiteral("pins.arr")), items));
    // A refused save leaves nothing behind, not even a temporary file.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    // nanTime.size() - 8 - 16: the last 16 bytes are four empty texts of four length bytes each,
    // and the 8 bytes before them are the time.
    QByteArray nanTime = Encoded(TPinterestRSSItems(1));
    // The time is followed by four empty texts.
    nanTime.replace(nanTime.size() - 8 - 4 * 4, 8,
                    LittleEndian(std::bit_cast<quint64>(std::numeric_limits<double>::quiet_NaN())));
    // The same path is reused, since the refused save above left it free.
    WriteBytes(dir.filePath(QStringLiteral("pins.arr")), nanTime);
    TPinterestRSSItems loaded = SampleValue<TPinterestRSSItems>();
    EXPECT_FALSE(LoadValue(dir.filePath(QStringLiteral("pins.arr")), loaded));
    EXPECT_TRUE(loaded.isEmpty());
}

TEST(CacheFiles, MissingFileLoadsAsEmpty) {
    QTemporaryDir dir;
    TTwitterTrends trends = SampleValue<TTwitterTrends>();
    // Both the file and its folder are missing.
    EXPECT_FALSE(LoadValue(dir.filePath(QStringLiteral("trends/{B}.arr")), trends));
    EXPECT_EQ(trends, TTwitterTrends{});
    TRSSItems items = SampleValue<TRSSItems>();
    EXPECT_FALSE(LoadValue(dir.path(), items));  // a folder is no cache file either
    EXPECT_TRUE(items.isEmpty());
}

TEST(CacheFiles, SavingReplacesTheFileWholeAndLeavesNothingBeside) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("{C}.arr"));
    const TComputerPhotos first = SampleValue<TComputerPhotos>();
    const TComputerPhotos second{{QStringLiteral("/home/u/b.jpg"), {}, false}};
    ASSERT_TRUE(SaveValue(path, first));
    ASSERT_TRUE(SaveValue(path, second));
    // Hidden entries are listed too, so any temporary file left beside the target would fail this
    // check.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("{C}.arr")});
    EXPECT_EQ(FileBytes(path), Encoded(second));
}

TEST(CacheFiles, FailedSaveKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("{D}.arr"));
    const TRSSItems old = SampleValue<TRSSItems>();
    ASSERT_TRUE(SaveValue(path, old));
    const QByteArray oldBytes = FileBytes(path);

    // Holds 200 copies of the sample's first item.
    TRSSItems large(200, SampleValue<TRSSItems>().first());
    // Being more than twice the old size keeps the new file beyond the old size plus 100 allowed
    // below.
    ASSERT_GT(Encoded(large).size(), 2 * oldBytes.size());
    {
        // Writes fail once any file passes the old size plus 100 bytes; the limit is lifted again
        // at the closing brace.
        const FileSizeLimit diskFull(rlim_t(oldBytes.size() + 100));
        EXPECT_FALSE(SaveValue(path, large));
    }
    EXPECT_EQ(FileBytes(path), oldBytes);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("{D}.arr")});

    // A folder that cannot be made because a file stands in its place.
    EXPECT_FALSE(SaveValue(dir.filePath(QStringLiteral("{D}.arr/inner/x.arr")), old));
    // A folder where the file should be.
    QDir(dir.path()).mkdir(QStringLiteral("taken.arr"));
    // Both saves fail without touching the folder or the earlier file.
    EXPECT_FALSE(SaveValue(dir.filePath(QStringLiteral("taken.arr")), old));
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("taken.arr"))).isDir());
    EXPECT_EQ(FileBytes(path), oldBytes);
}

TEST(CacheFiles, JsonDocumentsLoadOnlyWhenTheyParse) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("{E}.json"));
    // A missing file gives no document.
    EXPECT_FALSE(LoadJsonDocument(path).has_value());

    const std::vector<std::pair<QByteArray, bool>> cases = {
        {R"({"notes": [{"title": "Einkäufe", "content": "<p>x</p>"}]})", true},
        {"[]", true},
        {R"({"notes": [)", false},
        {"", false},
        {"not json", false},
    };
    for (const auto& [text, parses] : cases) {
        WriteBytes(path, text);
        const std::optional<QJsonDocument> document = LoadJsonDocument(path);
        EXPECT_EQ(document.has_value(), parses) << text.constData();
        if (document) {
            // Compared with Qt's own parse of the same text, so loading must add or drop nothing.
            EXPECT_EQ(*document, QJsonDocument::fromJson(text));
        }
    }
}

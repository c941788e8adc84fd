/*
 * Checks SettingsDatabase, a key and value store in an SQLite file. Its key paths are
 * backslash-separated, and its names match without case. The tests cover round trips of each value
 * kind, key deletion, the file modes it keeps, recovery from a damaged file, one connection per
 * thread, and what happens when writes to the file fail. Tests that need to look past the
 * process's own connections open the file read-only with sqlite3 and query its vals and keys
 * tables directly. Process-wide settings (the umask, the write-failure policy and the notice
 * handler) are set by small scope objects that put them back at the end.
 */
#include "SettingsDatabase.h"
#include "StoreNotice.h"
#include "TempProfile.h"
#include "WriteLockHolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include <sys/stat.h>

using platform::SettingsDatabase;
using platform::StoredValue;
using platform::StoreError;
using platform::StoreNotice;

namespace {

// WriteAll makes the parent folders first. A failed open records a test failure and returns from
// this helper without writing.
void WriteAll(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The permission bits of a file or folder; -1 when there is none.
int ModeOf(const QString& path) {
    struct stat status {};
    // ModeOf returns -1 when stat fails, which is how the journal checks tell that a journal is
    // absent.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) return -1;
    return int(status.st_mode & 07777);
}

void SetMode(const QString& path, int mode) {
    // The check fails with the path shown when chmod refuses.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0) << path.toStdString();
}

// The process's umask for the life of the object.
class ScopedUmask {
public:
    // umask returns the old mask, and the destructor puts it back.
    explicit ScopedUmask(mode_t mask) : m_saved(::umask(mask)) {}
    ~ScopedUmask() { ::umask(m_saved); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t m_saved;
};

}  // namespace

// The store holds account tokens: under a umask that lets everyone read, a new store (in a folder
// made for it) and one left open to others both end as their owner's alone, journals included. A
// folder that was there may be shared (a store in a temporary folder) and keeps its mode, as does
// the user's configuration folder above; a read-only file gets no write access.
TEST(SettingsDatabase, TheStoreIsItsOwnersAlone) {
    struct Case {
        const char* what;
        // Run on the profile's store path before the connection opens; the connection it
        // returns, if any, keeps the journals there.
        std::function<std::unique_ptr<SettingsDatabase>(const QString& path)> before;
        // These are the modes expected for the store's folder and for its file while the new
        // connection is open.
        int folderMode, fileMode;
    } const cases[] = {
        {"a new store", [](const QString&) { return nullptr; }, 0700, 0600},
        {"a store open to others in a shared folder",
         [](const QString& path) {
             auto open = std::make_unique<SettingsDatabase>(path);
             open->WriteValue(SettingsDatabase::RootKey, "x", StoredValue::FromDword(1));
             SetMode(QFileInfo(path).absolutePath(), 01777);
             for (const char* suffix : {"", "-wal", "-shm"}) SetMode(path + suffix, 0644);
             return open;
         },
         01777, 0600},
        {"a read-only store",
         [](const QString& path) {
             // The connection closes right after writing, and the file is then set to 0444. The
             // store must end at 0400, losing read access for others without gaining write access.
             SettingsDatabase(path).WriteValue(SettingsDatabase::RootKey, "x",
                                               StoredValue::FromDword(1));
             SetMode(path, 0444);
             return nullptr;
         },
         0700, 0400},
    };
    // Umask 022 leaves new files readable by group and others, so any 0600 seen below was set by
    // the store itself.
    ScopedUmask everyoneReads(022);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempProfile profile;
        // The configuration home is set to 0755 so that the check after the connection closes
        // shows it was left as it was.
        SetMode(profile.ConfigHome(), 0755);
        const QString path = profile.SettingsDatabase();
        const std::unique_ptr<SettingsDatabase> earlier = c.before(path);
        {
            SettingsDatabase db(path);
            // Only the writable cases write, and that write also makes the journals exist for the
            // checks below.
            if (c.fileMode == 0600)
                db.WriteValue(SettingsDatabase::RootKey, "y", StoredValue::FromDword(2));
            EXPECT_EQ(ModeOf(QFileInfo(path).absolutePath()), c.folderMode);
            EXPECT_EQ(ModeOf(path), c.fileMode);
            for (const char* journal : {"-wal", "-shm"}) {
                const int mode = ModeOf(path + journal);
                if (c.fileMode == 0600) {
                    EXPECT_EQ(mode, 0600) << journal;
                } else {
                    // For the read-only store a journal may be absent. If one exists, it must have
                    // no bits for group or others.
                    EXPECT_TRUE(mode == -1 || (mode & 077) == 0) << journal << " " << mode;
                }
            }
        }
        EXPECT_EQ(ModeOf(profile.ConfigHome()), 0755);
    }
}

// Values are written on one connection and read back through a second connection to the same file,
// with the key path given in another case. They cover the smallest and largest 32-bit values,
// empty text, text with non-ASCII characters, a line break, a tab, quotes and a backslash, binary
// data with zero bytes, and no bytes at all.
TEST(SettingsDatabase, EveryKindComesBackAsWritten) {
    TempProfile profile;
    SettingsDatabase db(profile.SettingsDatabase());
    // true creates the missing keys along the path. The optional is dereferenced because creation
    // must succeed.
    const auto key = *db.OpenPath(QStringLiteral("A\\B"), true);
    const std::vector<std::pair<QString, StoredValue>> cases = {
        {"min", StoredValue::FromDword(INT32_MIN)},
        {"max", StoredValue::FromDword(INT32_MAX)},
        {"empty text", StoredValue::FromText(QString())},
        {"text", StoredValue::FromText(QStringLiteral("Zo\u00eb \u65e5\u672c\nline 2\t\"q\" \\"))},
        {"bytes", StoredValue::FromBinary(QByteArray("\0\x01\xff\0", 4))},
        {"no bytes", StoredValue::FromBinary(QByteArray())},
    };
    for (const auto& [name, value] : cases) db.WriteValue(key, name, value);
    SettingsDatabase other(profile.SettingsDatabase());  // as another process sees it
    const auto sameKey = *other.OpenPath(QStringLiteral("a\\b"), false);
    for (const auto& [name, value] : cases) {
        const auto read = other.ReadValue(sameKey, name);
        ASSERT_TRUE(read.has_value()) << name.toStdString();
        EXPECT_EQ(*read, value) << name.toStdString();
    }
}

TEST(SettingsDatabase, NamesMatchWithoutCaseAndKeepTheCaseFirstWritten) {
    TempProfile profile;
    SettingsDatabase db(profile.SettingsDatabase());
    const auto frame = *db.OpenPath(QStringLiteral("DesktopBackground\\Frames\\{F}"), true);
    db.WriteValue(frame, QStringLiteral("Left"), StoredValue::FromDword(10));
    // Writing LEFT after Left replaces that one value but keeps the spelling first written.
    // ValueNames therefore lists only Left. Key paths match without case in the same way, and the
    // root's subkey keeps the case it was created with.
    db.WriteValue(frame, QStringLiteral("LEFT"), StoredValue::FromDword(20));
    EXPECT_EQ(db.ReadValue(frame, QStringLiteral("left"))->dword, 20);
    EXPECT_EQ(db.ValueNames(frame), QStringList{QStringLiteral("Left")});
    EXPECT_EQ(db.OpenPath(QStringLiteral("desktopbackground\\FRAMES\\{f}"), false), frame);
    EXPECT_EQ(db.SubkeyNames(SettingsDatabase::RootKey),
              QStringList{QStringLiteral("DesktopBackground")});
}

TEST(SettingsDatabase, DeletingAKeyTakesItsWholeTreeAndNothingElse) {
    TempProfile profile;
    SettingsDatabase db(profile.SettingsDatabase());
    const auto deep = *db.OpenPath(QStringLiteral("S\\{1}\\2\\GeneralPhotos"), true);
    db.WriteValue(deep, QStringLiteral("x"), StoredValue::FromDword(1));
    const auto sibling = *db.OpenPath(QStringLiteral("S\\{2}"), true);
    db.WriteValue(sibling, QStringLiteral("y"), StoredValue::FromDword(2));

    // Deleting S\{1} removes everything down to GeneralPhotos, so the deep handle no longer
    // exists. S, its other child {2}, and the value y stay.
    EXPECT_TRUE(db.DeleteKey(*db.OpenPath(QStringLiteral("S\\{1}"), false)));
    EXPECT_FALSE(db.OpenPath(QStringLiteral("S\\{1}"), false).has_value());
    EXPECT_FALSE(db.KeyExists(deep));
    EXPECT_EQ(db.SubkeyNames(*db.OpenPath(QStringLiteral("S"), false)),
              QStringList{QStringLiteral("{2}")});
    EXPECT_EQ(db.ReadValue(sibling, QStringLiteral("y"))->dword, 2);
}

TEST(SettingsDatabase, WritingUnderAKeyAnotherProcessDeletedIsAnErrorNotASilentLoss) {
    TempProfile profile;
    SettingsDatabase editor(profile.SettingsDatabase());
    SettingsDatabase remover(profile.SettingsDatabase());
    const auto key = *editor.OpenPath(QStringLiteral("DataSources\\{D}"), true);
    // The remover deletes, through its own connection, the key whose handle the editor still
    // holds. Writing a value or creating a subkey under that stale handle must throw StoreError.
    remover.DeleteKey(*remover.OpenPath(QStringLiteral("DataSources\\{D}"), false));
    EXPECT_THROW(editor.WriteValue(key, QStringLiteral("notes"), StoredValue::FromText("x")),
                 StoreError);
    EXPECT_THROW(editor.CreateSubkey(key, QStringLiteral("{F}")), StoreError);
}

TEST(SettingsDatabase, AFailedTransactionLeavesNothingBehind) {
    TempProfile profile;
    SettingsDatabase db(profile.SettingsDatabase());
    const auto key = *db.OpenPath(QStringLiteral("K"), true);
    // The exception thrown inside InTransaction reaches the caller, and the write made before it
    // is rolled back.
    EXPECT_THROW(db.InTransaction([&] {
        db.WriteValue(key, QStringLiteral("a"), StoredValue::FromDword(1));
        throw StoreError("stop");
    }),
                 StoreError);
    EXPECT_FALSE(db.ReadValue(key, QStringLiteral("a")).has_value());
}

// A database that cannot be used is moved aside, never deleted, and the store starts afresh.
TEST(SettingsDatabase, ABrokenDatabaseIsMovedAsideOnceAndTheStoreStartsFresh) {
    struct Case {
        const char* name;
        std::function<void(const QString& path)> damage;
    };
    // There are three kinds of damage: 8192 bytes of 'x' in place of the file, a folder with
    // contents at the store path, and a real store overwritten in its middle.
    const std::vector<Case> cases = {
        {"not a database", [](const QString& path) { WriteAll(path, QByteArray(8192, 'x')); }},
        {"a folder in its place", [](const QString& path) { QDir().mkpath(path + "/inside"); }},
        {"cut in half",
         [](const QString& path) {
             {
                 SettingsDatabase db(path);
                 const auto key = *db.OpenPath(QStringLiteral("Big"), true);
                 db.InTransaction([&] {
                     // 3000 values of 200 characters each add up to 600000 characters, so the file
                     // is well over 64 KiB. That makes overwriting 4096 bytes at a third of its
                     // size a cut into its middle.
                     for (int i = 0; i < 3000; ++i)
                         db.WriteValue(key, QString::number(i),
                                       StoredValue::FromText(QString(200, QChar('v'))));
                 });
                 db.InTransaction([] {});
             }
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             const qint64 size = file.size();
             ASSERT_GT(size, 65536);
             file.seek(size / 3);
             file.write(QByteArray(4096, '\x5a'));
         }},
    };
    ScopedUmask everyoneReads(022);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempProfile profile;
        const QString path = profile.SettingsDatabase();
        c.damage(path);
        SettingsDatabase::TakeRecoveryNotice();  // only this open's notice counts
        SettingsDatabase db(path);
        // The damaged store is not replaced by a temporary one. A fresh file takes its path.
        EXPECT_FALSE(db.IsTemporary());
        const auto key = *db.OpenPath(QStringLiteral("General"), true);
        db.WriteValue(key, QStringLiteral("CPU"), StoredValue::FromDword(7));
        EXPECT_EQ(db.ReadValue(key, QStringLiteral("CPU"))->dword, 7);
        // The fresh file gets 0600 even though umask 022 is in effect.
        EXPECT_EQ(ModeOf(path), 0600) << "the fresh store is its owner's alone";

        // TakeRecoveryNotice returns the path the damaged file was moved to and clears it, so the
        // call below returns empty.
        const QString movedTo = SettingsDatabase::TakeRecoveryNotice();
        ASSERT_FALSE(movedTo.isEmpty());
        EXPECT_TRUE(movedTo.startsWith(path + QStringLiteral(".broken-")));
        EXPECT_TRUE(QFileInfo::exists(movedTo));
        EXPECT_TRUE(SettingsDatabase::TakeRecoveryNotice().isEmpty()) << "told once";
    }
}

TEST(SettingsDatabase, AHealthyDatabaseIsKept) {
    TempProfile profile;
    {
        SettingsDatabase db(profile.SettingsDatabase());
        db.WriteValue(*db.OpenPath(QStringLiteral("General"), true), QStringLiteral("CPU"),
                      StoredValue::FromDword(9));
    }
    // This clears any notice left from before, so the check below sees only what this open
    // reported.
    SettingsDatabase::TakeRecoveryNotice();
    SettingsDatabase db(profile.SettingsDatabase());
    EXPECT_EQ(db.ReadValue(*db.OpenPath(QStringLiteral("General"), false), "CPU")->dword, 9);
    EXPECT_TRUE(SettingsDatabase::TakeRecoveryNotice().isEmpty());
}

// The call made after second is created returns a connection on second's path, not on first's.
TEST(SettingsDatabase, EachThreadGetsItsOwnConnectionToTheCurrentProfile) {
    TempProfile first;
    SettingsDatabase& a = SettingsDatabase::ForCurrentThread();
    EXPECT_EQ(a.Path(), first.SettingsDatabase());
    TempProfile second;
    EXPECT_EQ(SettingsDatabase::ForCurrentThread().Path(), second.SettingsDatabase());
}

// Two threads at once: each has a connection of its own to the same file, keeps it for every
// call, and sees what the other wrote.
TEST(SettingsDatabase, ThreadsShareTheFileButNotTheirConnections) {
    TempProfile profile;
    std::mutex mutex;
    std::condition_variable changed;
    int step = 0;  // 1: the writer wrote; 2: the reader read; both keep their thread alive
    const auto waitFor = [&](int wanted) {
        std::unique_lock lock(mutex);
        // The predicate makes an advance that happened before the wait still count.
        return changed.wait_for(lock, std::chrono::seconds(20), [&] { return step >= wanted; });
    };
    const auto advance = [&](int to) {
        std::lock_guard lock(mutex);
        step = to;
        changed.notify_all();
    };
    // Each thread records the connection it got first and on a later call, what it read, and the
    // text of any exception.
    struct Seen {
        const SettingsDatabase* first = nullptr;
        const SettingsDatabase* again = nullptr;
        std::optional<StoredValue> read;
        std::string error;
    };
    Seen writer, reader;
    std::thread writing([&] {
        try {
            SettingsDatabase& db = SettingsDatabase::ForCurrentThread();
            writer.first = &db;
            db.WriteValue(*db.OpenPath(QStringLiteral("General"), true), QStringLiteral("CPU"),
                          StoredValue::FromDword(42));
            advance(1);
            waitFor(2);
            // The second call comes only after the reader has read, and it shows the writer's
            // thread still holds the same connection.
            writer.again = &SettingsDatabase::ForCurrentThread();
        } catch (const std::exception& e) {
            writer.error = e.what();
            // On error the writer advances straight to step 2. That also satisfies the reader's
            // waitFor(1), so neither thread is left waiting.
            advance(2);
        }
    });
    std::thread reading([&] {
        try {
            waitFor(1);
            SettingsDatabase& db = SettingsDatabase::ForCurrentThread();
            reader.first = &db;
            // The key and value names are given in lower case and are matched without case.
            if (const auto key = db.OpenPath(QStringLiteral("general"), false))
                reader.read = db.ReadValue(*key, QStringLiteral("cpu"));
            reader.again = &SettingsDatabase::ForCurrentThread();
        } catch (const std::exception& e) {
            reader.error = e.what();
        }
        advance(2);
    });
    writing.join();
    reading.join();

    EXPECT_EQ(writer.error, "");
    EXPECT_EQ(reader.error, "");
    ASSERT_NE(writer.first, nullptr);
    ASSERT_NE(reader.first, nullptr);
    EXPECT_NE(writer.first, reader.first) << "each thread has its own connection";
    // The main thread's connection is a third one, distinct from both threads' connections.
    EXPECT_NE(writer.first, &SettingsDatabase::ForCurrentThread());
    EXPECT_NE(reader.first, &SettingsDatabase::ForCurrentThread());
    EXPECT_EQ(writer.again, writer.first) << "a thread keeps its connection";
    EXPECT_EQ(reader.again, reader.first) << "a thread keeps its connection";
    EXPECT_EQ(writer.first->Path(), profile.SettingsDatabase());
    EXPECT_EQ(reader.first->Path(), profile.SettingsDatabase());
    EXPECT_EQ(reader.read, StoredValue::FromDword(42)) << "written on one thread, read on another";
}

namespace {

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The General\CPU value as the file itself holds it, past any copy in memory of this process.
std::optional<int> CpuInFile(const QString& path) {
    sqlite3* db = nullptr;
    std::optional<int> cpu;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT data FROM vals JOIN keys ON vals.key = keys.id"
                           " WHERE keys.name = 'General' AND vals.name = 'CPU'",
                           -1, &q, nullptr);
        if (sqlite3_step(q) == SQLITE_ROW) cpu = sqlite3_column_int(q, 0);
        sqlite3_finalize(q);
    }
    sqlite3_close_v2(db);
    return cpu;
}

// PolicyForThisTest sets the write-failure policy for its lifetime and sets Report again when
// destroyed.
class PolicyForThisTest {
public:
    explicit PolicyForThisTest(SettingsDatabase::OnWriteFailure policy) {
        SettingsDatabase::SetOnWriteFailure(policy);
    }
    ~PolicyForThisTest() {
        SettingsDatabase::SetOnWriteFailure(SettingsDatabase::OnWriteFailure::Report);
    }
};

// NoticesForThisTest collects every store notice given while it lives, under a mutex, and clears
// the handler when destroyed.
class NoticesForThisTest {
public:
    NoticesForThisTest() {
        platform::SetStoreNoticeHandler([this](const StoreNotice& notice) {
            QMutexLocker lock(&m_mutex);
            m_notices.append(notice);
        });
    }
    ~NoticesForThisTest() { platform::SetStoreNoticeHandler({}); }
    QList<StoreNotice> Taken() {
        QMutexLocker lock(&m_mutex);
        return m_notices;
    }

private:
    QMutex m_mutex;
    QList<StoreNotice> m_notices;
};

}  // namespace

// Another writer holds the file beyond the busy time-out while the store runs. A tool reports
// the failed write; the program goes on with a copy in memory that every connection of the
// process then shares, and is told once. The file keeps what it had either way.
TEST(SettingsDatabase, AWriteTheFileRefusesIsReportedOrGoesOnInMemory) {
    struct Case {
        const char* name;
        SettingsDatabase::OnWriteFailure policy;
        bool inMemory;
    };
    const std::vector<Case> cases = {
        {"report", SettingsDatabase::OnWriteFailure::Report, false},
        {"continue in memory", SettingsDatabase::OnWriteFailure::ContinueInMemory, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempProfile profile;
        const QString path = profile.SettingsDatabase();
        PolicyForThisTest policy(c.policy);
        NoticesForThisTest notices;
        ShortBusyTimeout busyTimeout(150);
        {
            // CPU = 7 is written, and the connection is closed before the lock is taken, so the
            // file starts with a known content.
            SettingsDatabase first(path);
            first.WriteValue(*first.OpenPath(QStringLiteral("General"), true),
                             QStringLiteral("CPU"), StoredValue::FromDword(7));
        }
        SettingsDatabase db(path);
        SettingsDatabase earlier(path);  // opened before the trouble, on the file
        const auto general = *db.OpenPath(QStringLiteral("General"), false);
        // These bytes are compared at the end to show that the file never changed.
        const QByteArray before = FileBytes(path);
        auto holder = std::make_unique<WriteLockHolder>(path);
        ASSERT_TRUE(holder->Holds());

        // errorOf runs the work and returns the StoreError message, or an empty string when
        // nothing was thrown. Other exceptions pass through.
        const auto errorOf = [](const std::function<void()>& work) {
            try {
                work();
                return std::string();
            } catch (const StoreError& error) {
                return std::string(error.what());
            }
        };
        const auto write = [&](SettingsDatabase& to, const QString& name, int value) {
            return errorOf([&] { to.WriteValue(general, name, StoredValue::FromDword(value)); });
        };
        // Two values that land together, or not at all.
        const std::string failed = errorOf([&] {
            db.InTransaction([&] {
                db.WriteValue(general, QStringLiteral("CPU"), StoredValue::FromDword(8));
                db.WriteValue(general, QStringLiteral("Count"), StoredValue::FromDword(1));
            });
        });
        // With Report, the transaction fails with a message about the lock and none of it lands:
        // CPU stays 7 and Count is absent. A later single write fails too, and no notice is given.
        if (!c.inMemory) {
            EXPECT_NE(failed.find("locked"), std::string::npos) << failed;
            EXPECT_FALSE(db.IsTemporary());
            EXPECT_EQ(db.ReadValue(general, QStringLiteral("CPU")), StoredValue::FromDword(7))
                << "reads go on from the file";
            EXPECT_FALSE(db.ReadValue(general, QStringLiteral("Count")).has_value());
            EXPECT_NE(write(db, QStringLiteral("CPU"), 9).find("locked"), std::string::npos);
            EXPECT_TRUE(notices.Taken().isEmpty());
        } else {
            // With ContinueInMemory, the transaction succeeds into the in-memory copy. Connections
            // opened before and after both use that copy, and exactly one InMemoryCopy notice
            // names the path and a reason mentioning the lock.
            EXPECT_EQ(failed, "");
            EXPECT_TRUE(db.IsTemporary());
            EXPECT_EQ(db.ReadValue(general, QStringLiteral("CPU")), StoredValue::FromDword(8));
            EXPECT_EQ(db.ReadValue(general, QStringLiteral("Count")), StoredValue::FromDword(1));
            EXPECT_EQ(earlier.ReadValue(general, QStringLiteral("CPU")), StoredValue::FromDword(8))
                << "a connection opened before follows the copy";
            EXPECT_EQ(write(earlier, QStringLiteral("Brightness"), 3), "");
            SettingsDatabase later(path);
            EXPECT_TRUE(later.IsTemporary());
            EXPECT_EQ(later.ReadValue(general, QStringLiteral("Brightness")),
                      StoredValue::FromDword(3))
                << "a connection opened after joins the copy";
            EXPECT_EQ(later.ReadValue(general, QStringLiteral("CPU")), StoredValue::FromDword(8));
            const QList<StoreNotice> told = notices.Taken();
            ASSERT_EQ(told.size(), 1) << "told once";
            EXPECT_EQ(told[0].what, StoreNotice::What::InMemoryCopy);
            EXPECT_EQ(told[0].path, path);
            EXPECT_TRUE(told[0].reason.contains(QStringLiteral("locked")))
                << told[0].reason.toStdString();
        }
        // The lock is released first. The unchanged bytes and the CPU value of 7 in the file then
        // show that no failed or in-memory write reached it.
        holder.reset();
        EXPECT_EQ(FileBytes(path), before);
        EXPECT_EQ(CpuInFile(path), 7);
    }
}

namespace {

// This variable is set only in the run inside the namespace, to the tmpfs mount point. It is empty
// in the outer run.
constexpr const char* SmallDiskVariable = "TILEVISTA_TEST_SMALL_DISK";

// The value of General\\name as the file itself holds it, past any copy in memory.
std::optional<int> ValueInFile(const QString& path, const char* name) {
    sqlite3* db = nullptr;
    std::optional<int> found;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT data FROM vals JOIN keys ON vals.key = keys.id"
                           " WHERE keys.name = 'General' AND vals.name = ?1",
                           -1, &q, nullptr);
        // The value name is bound as parameter 1. SQLITE_STATIC suffices because name outlives the
        // statement.
        sqlite3_bind_text(q, 1, name, -1, SQLITE_STATIC);
        if (sqlite3_step(q) == SQLITE_ROW) found = sqlite3_column_int(q, 0);
        sqlite3_finalize(q);
    }
    sqlite3_close_v2(db);
    return found;
}

}  // namespace

// The disk fills up while the store runs: the transaction under way lands in memory whole, and
// the file keeps what it had. The disk is a small tmpfs in a mount namespace of its own, in which
// this test runs itself again.
TEST(SettingsDatabase, ADiskThatFillsUpMidTransactionGoesOnInMemory) {
    const QString disk = qEnvironmentVariable(SmallDiskVariable);
    // In the outer run, this same executable is launched again under unshare with a user and mount
    // namespace of its own. It mounts a 256 KiB tmpfs on the profile root and runs only this test
    // there, with the variable set to the mount point. In the shell, $0 is the mount point, $1 the
    // executable and $2 the filter.
    if (disk.isEmpty()) {
        TempProfile profile;
        QProcess inside;
        inside.setProcessChannelMode(QProcess::MergedChannels);
        inside.start(
            QStringLiteral("unshare"),
            {"--user", "--map-root-user", "--mount", "sh", "-c",
             QStringLiteral("mount -t tmpfs -o size=256k tmpfs \"$0\" || exit 97; "
                            "%1=\"$0\" exec \"$1\" --gtest_filter=\"$2\"")
                 .arg(QLatin1String(SmallDiskVariable)),
             profile.Root(), QCoreApplication::applicationFilePath(),
             QStringLiteral("SettingsDatabase.ADiskThatFillsUpMidTransactionGoesOnInMemory")});
        ASSERT_TRUE(inside.waitForFinished(60000));
        // Exit code 97 comes from a failed mount. In that case, or when unshare cannot start, the
        // test is skipped rather than failed.
        if (inside.exitCode() == 97 || inside.error() == QProcess::FailedToStart)
            GTEST_SKIP() << "no mount namespace with a tmpfs here";
        const QByteArray output = inside.readAll();
        EXPECT_EQ(inside.exitCode(), 0) << output.toStdString();
        // Besides a zero exit code, the inner run's output must show this one test passing, so a
        // filter that matched nothing does not count as a pass.
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.")) << output.toStdString();
        return;
    }
    const QString path = disk + QStringLiteral("/settings.sqlite");
    PolicyForThisTest policy(SettingsDatabase::OnWriteFailure::ContinueInMemory);
    NoticesForThisTest notices;
    SettingsDatabase db(path);
    const auto general = *db.OpenPath(QStringLiteral("General"), true);
    db.WriteValue(general, QStringLiteral("CPU"), StoredValue::FromDword(7));
    {
        // The filler takes the space left on the tmpfs, 4096 bytes at a time, until a write or a
        // flush falls short.
        QFile filler(disk + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, '\0');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    const QByteArray before = FileBytes(path);

    db.InTransaction([&] {
        // 200 notes of 500 characters each add up to 100000 characters, which the full disk cannot
        // take.
        for (int i = 0; i < 200; ++i)
            db.WriteValue(general, QStringLiteral("Note%1").arg(i),
                          StoredValue::FromText(QString(500, QLatin1Char('x'))));
        db.WriteValue(general, QStringLiteral("CPU"), StoredValue::FromDword(8));
    });
    EXPECT_TRUE(db.IsTemporary());
    EXPECT_EQ(db.ReadValue(general, QStringLiteral("CPU")), StoredValue::FromDword(8));
    // There are 201 names: the 200 notes plus CPU.
    EXPECT_EQ(db.ValueNames(general).size(), 201);
    const QList<StoreNotice> told = notices.Taken();
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0].what, StoreNotice::What::InMemoryCopy);
    EXPECT_TRUE(told[0].reason.contains(QStringLiteral("full"))) << told[0].reason.toStdString();
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_EQ(ValueInFile(path, "CPU"), 7);
    // The last note is not in the file, while CPU there is still 7.
    EXPECT_EQ(ValueInFile(path, "Note199"), std::nullopt);
}

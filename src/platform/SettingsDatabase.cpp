#include "SettingsDatabase.h"

#include "OwnerOnly.h"
#include "StoreNotice.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QMutex>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace platform {

namespace {

constexpr int DefaultBusyTimeoutMs = 10000;

std::atomic<SettingsDatabase::OnWriteFailure> onWriteFailure{
    SettingsDatabase::OnWriteFailure::Report};

// How long a statement waits while another connection holds the file; tests shorten it.
int BusyTimeoutMs() {
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("TILEVISTA_STORE_BUSY_TIMEOUT_MS", &ok);
    return ok && ms >= 0 ? ms : DefaultBusyTimeoutMs;
}

// The content is damaged, or something other than a file stands in its place.
bool IsBrokenFile(int rc, const QString& path) {
    rc &= 0xff;
    if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT) return true;
    return rc == SQLITE_CANTOPEN && QFileInfo::exists(path) && !QFileInfo(path).isFile();
}

// The file or its folder refuses the work, whatever the content: nothing to repair.
bool IsUnusableFile(int rc) {
    switch (rc & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_FULL:
        case SQLITE_BUSY:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
            return true;
        default:
            return false;
    }
}

QString Describe(sqlite3* db) {
    QString reason = QString::fromUtf8(sqlite3_errmsg(db));
    if (const int error = db ? sqlite3_system_errno(db) : 0)
        reason += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(error)));
    return reason;
}

// A failure of the file rather than of the store: a connection may go on without the file.
class UnusableFile : public StoreError {
public:
    UnusableFile(const QString& message, int code, QString reason)
        : StoreError(message.toStdString()), code(code), reason(std::move(reason)) {}
    int code;
    QString reason;
};

constexpr int ReadWrite = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;

// The file for a connection that only reads; as it lies on disk, ignoring locks and the
// write-ahead log, when SQLite cannot set up reading beside it (a read-only folder).
QByteArray ReadOnlyName(const QString& path, bool asItLies) {
    return QUrl::fromLocalFile(path).toEncoded() +
           (asItLies ? QByteArrayLiteral("?mode=ro&immutable=1") : QByteArrayLiteral("?mode=ro"));
}

bool IsIntact(sqlite3* db) {
    sqlite3_stmt* check = nullptr;
    bool intact = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
                  sqlite3_step(check) == SQLITE_ROW &&
                  qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok") == 0;
    sqlite3_finalize(check);
    return intact;
}

// Copies an intact database into target through an image in memory: a file in WAL mode says so
// in its header, which an in-memory database cannot follow, so the image says "rollback journal".
bool CopyDatabase(sqlite3* source, sqlite3* target) {
    sqlite3* image = nullptr;
    if (sqlite3_open_v2(":memory:", &image, ReadWrite | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        sqlite3_close_v2(image);
        return false;
    }
    sqlite3_int64 size = 0;
    unsigned char* bytes = sqlite3_serialize(source, "main", &size, 0);
    if (bytes && size >= 100) bytes[18] = bytes[19] = 1;
    // The image owns the bytes from here on, also when it refuses them.
    bool copied = bytes && size >= 100 &&
                  sqlite3_deserialize(image, "main", bytes, size, size,
                                      SQLITE_DESERIALIZE_FREEONCLOSE |
                                          SQLITE_DESERIALIZE_RESIZEABLE) == SQLITE_OK &&
                  IsIntact(image);
    if (bytes && size < 100) sqlite3_free(bytes);
    if (copied) {
        sqlite3_backup* backup = sqlite3_backup_init(target, "main", image, "main");
        copied = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        copied = sqlite3_backup_finish(backup) == SQLITE_OK && copied;
    }
    sqlite3_close_v2(image);
    return copied;
}

// The in-memory copies that connections go on with once their file fails them: one per file,
// shared by every connection of the process (SQLite's memdb VFS), kept until the process ends.
class MemoryCopies {
public:
    ~MemoryCopies() {
        for (sqlite3* db : m_keptOpen) sqlite3_close_v2(db);
    }

    QByteArray NameOf(const QString& path) {
        QMutexLocker lock(&m_mutex);
        return m_names.value(path);
    }

    // The copy of the file, made now from the first source that copies into it, or left empty
    // (and true in made) when none does.
    struct Made {
        QByteArray name;
        bool made = false;
        bool copied = false;
    };
    Made Make(const QString& path, const std::function<bool(sqlite3* target)>& copyFrom) {
        QMutexLocker lock(&m_mutex);
        if (m_names.contains(path)) return {m_names.value(path)};
        Made made{QByteArrayLiteral("file:/tilevista-settings-") +
                      QByteArray::number(m_names.size() + 1) + QByteArrayLiteral("?vfs=memdb"),
                  true};
        sqlite3* keeper = nullptr;
        if (sqlite3_open_v2(made.name.constData(), &keeper,
                            ReadWrite | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            sqlite3_close_v2(keeper);
            throw StoreError("settings store: no memory for a copy of the settings");
        }
        made.copied = copyFrom(keeper);
        m_keptOpen.push_back(keeper);
        m_names.insert(path, made.name);
        m_generation.fetch_add(1);
        return made;
    }

    // Grows with every copy made, so that a connection sees cheaply whether to look again.
    int Generation() const { return m_generation.load(); }

private:
    QMutex m_mutex;
    QHash<QString, QByteArray> m_names;
    std::vector<sqlite3*> m_keptOpen;
    std::atomic<int> m_generation{0};
};

MemoryCopies& SharedMemoryCopies() {
    static MemoryCopies copies;
    return copies;
}

}  // namespace

// A cached prepared statement, reset and unbound when it goes out of scope. While one lives, its
// connection stays where it is.
class SettingsDatabase::Statement {
public:
    Statement(SettingsDatabase& db, sqlite3_stmt* stmt) : m_db(db), m_stmt(stmt) {
        ++m_db.m_activeStatements;
    }
    ~Statement() {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
        --m_db.m_activeStatements;
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& Bind(int i, qint64 v) {
        sqlite3_bind_int64(m_stmt, i, v);
        return *this;
    }
    Statement& Bind(int i, const QString& v) {
        const QByteArray utf8 = v.toUtf8();
        sqlite3_bind_text(m_stmt, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& BindBlob(int i, const QByteArray& v) {
        sqlite3_bind_blob(m_stmt, i, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // True while a row is there; throws on errors.
    bool Step() {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        m_db.Fail("step");
    }
    qint64 Integer(int col) const { return sqlite3_column_int64(m_stmt, col); }
    QString Text(int col) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, col));
        return QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, col));
    }
    QByteArray Blob(int col) const {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(m_stmt, col));
        return QByteArray(p, sqlite3_column_bytes(m_stmt, col));
    }

private:
    SettingsDatabase& m_db;
    sqlite3_stmt* m_stmt;
};

std::optional<QStringList> SplitKeyPath(const QString& path) {
    const QStringView names = path.startsWith(QLatin1Char('\\')) ? QStringView(path).mid(1) : path;
    if (names.isEmpty()) return QStringList();
    QStringList parts;
    for (const QStringView name : names.split(QLatin1Char('\\'))) {
        if (name.isEmpty()) return std::nullopt;
        parts << name.toString();
    }
    return parts;
}

bool IsKeyName(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('\\'));
}

SettingsDatabase::SettingsDatabase(const QString& path) : m_path(path) {
    Open();
}

SettingsDatabase::~SettingsDatabase() {
    CloseConnection();
}

void SettingsDatabase::SetOnWriteFailure(OnWriteFailure policy) {
    onWriteFailure.store(policy);
}

QString SettingsDatabase::DefaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Tilevista/settings.sqlite");
}

SettingsDatabase& SettingsDatabase::ForCurrentThread() {
    thread_local std::unique_ptr<SettingsDatabase> connection;
    const QString path = DefaultPath();
    if (!connection || connection->Path() != path)
        connection = std::make_unique<SettingsDatabase>(path);
    return *connection;
}

QString SettingsDatabase::TakeRecoveryNotice() {
    return TakeMovedAsideNotice();
}

// Every operation runs through here: a connection follows a copy in memory that another
// connection of the process went on with, and goes on in memory itself when its file fails it.
template <typename Operation>
auto SettingsDatabase::Run(Operation operation) -> decltype(operation()) {
    FollowMemoryCopy();
    try {
        return operation();
    } catch (const UnusableFile& failure) {
        if (onWriteFailure.load() != OnWriteFailure::ContinueInMemory || !CanLeaveFile()) throw;
        GoOnInMemory(failure.code, failure.reason);
        return operation();
    }
}

void SettingsDatabase::Open() {
    m_memoryCopiesSeen = SharedMemoryCopies().Generation();
    if (JoinMemoryCopy()) return;
    // The store holds account tokens: only its owner may reach it. SQLite gives its journals
    // the file's mode, but makes the file itself readable by all, so the file comes first.
    CreateOwnerOnlyFolder(QFileInfo(m_path).absolutePath());
    MakeOwnerOnlyFile(m_path);
    for (const char* journal : {"-wal", "-shm"}) RestrictToOwner(m_path + QLatin1String(journal));
    const QByteArray file = m_path.toUtf8();
    int rc = Initialise(file, ReadWrite);
    if (rc != SQLITE_OK && IsBrokenFile(rc, m_path)) {
        // One process at a time decides; a second one finds the fresh file healthy.
        QLockFile guard(m_path + QStringLiteral(".recover.lock"));
        guard.lock();
        rc = Initialise(file, ReadWrite);
        if (rc != SQLITE_OK && IsBrokenFile(rc, m_path)) {
            MoveAside();
            MakeOwnerOnlyFile(m_path);
            rc = Initialise(file, ReadWrite);
        }
    }
    if (rc == SQLITE_OK && !sqlite3_db_readonly(m_db, "main")) return;
    const bool readsOnly = rc == SQLITE_OK;  // SQLite opened the file for reading only
    const QString reason =
        readsOnly ? QString::fromUtf8(sqlite3_errstr(SQLITE_READONLY)) : Describe(m_db);
    if (readsOnly) rc = SQLITE_READONLY;
    // Read where the file can be read; a write then reports why it cannot be made.
    if (onWriteFailure.load() == OnWriteFailure::Report && (readsOnly || OpenReadOnly(rc))) return;
    GoOnInMemory(rc, reason);
}

int SettingsDatabase::Initialise(const QByteArray& name, int flags) {
    CloseConnection();
    int rc = sqlite3_open_v2(name.constData(), &m_db, flags | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc == SQLITE_OK) {
        const int busyTimeout = BusyTimeoutMs();
        sqlite3_busy_timeout(m_db, busyTimeout);
        // Switching a new file to WAL answers "busy" at once, without the busy handler, while
        // another process sets the same file up: wait for it here.
        QDeadlineTimer setUpDeadline(busyTimeout);
        do {
            rc = SetUp();
            if ((rc & 0xff) != SQLITE_BUSY) break;
            QThread::msleep(5);
        } while (!setUpDeadline.hasExpired());
    }
    if (rc == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        rc = sqlite3_prepare_v2(m_db, "PRAGMA quick_check", -1, &check, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(check);
            if (rc == SQLITE_ROW) {  // anything but "ok" lists damage
                const auto* result = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
                rc = result && qstrcmp(result, "ok") == 0 ? SQLITE_OK : SQLITE_CORRUPT;
            }
        }
        sqlite3_finalize(check);
    }
    return rc;
}

int SettingsDatabase::SetUp() {
    int rc = sqlite3_exec(m_db, "PRAGMA foreign_keys=ON; PRAGMA synchronous=NORMAL;", nullptr,
                          nullptr, nullptr);
    // A store that has its tables opens without a write, so that a file that cannot be written
    // still reads.
    for (const char* probe : {"SELECT count(*) = 2 FROM sqlite_master WHERE type = 'table' AND "
                              "name IN ('keys', 'vals')",
                              "SELECT count(*) FROM keys WHERE id = 1"}) {
        if (rc != SQLITE_OK) break;
        sqlite3_stmt* stmt = nullptr;
        rc = sqlite3_prepare_v2(m_db, probe, -1, &stmt, nullptr);
        if (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW)
            rc = sqlite3_column_int(stmt, 0) == 1 ? SQLITE_OK : SQLITE_NOTFOUND;
        sqlite3_finalize(stmt);
    }
    if (rc != SQLITE_NOTFOUND) return rc;
    return sqlite3_exec(m_db,
                        "PRAGMA journal_mode=WAL;"
                        "CREATE TABLE IF NOT EXISTS keys("
                        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                        " parent INTEGER REFERENCES keys(id) ON DELETE CASCADE,"
                        " name TEXT NOT NULL COLLATE NOCASE,"
                        " UNIQUE(parent, name));"
                        "CREATE TABLE IF NOT EXISTS vals("
                        " key INTEGER NOT NULL REFERENCES keys(id) ON DELETE CASCADE,"
                        " name TEXT NOT NULL COLLATE NOCASE,"
                        " kind INTEGER NOT NULL,"
                        " data,"
                        " PRIMARY KEY(key, name)) WITHOUT ROWID;"
                        "INSERT OR IGNORE INTO keys(id, parent, name) VALUES(1, NULL, '');",
                        nullptr, nullptr, nullptr);
}

// A connection that only reads the file: as usual, else as the file lies on disk where SQLite
// cannot set up reading beside it (a read-only folder) and no writer can be at work.
bool SettingsDatabase::OpenReadOnly(int failure) {
    if (!QFileInfo(m_path).isFile()) return false;
    if (Initialise(ReadOnlyName(m_path, false), SQLITE_OPEN_READONLY) == SQLITE_OK) return true;
    return (failure & 0xff) != SQLITE_BUSY &&
           Initialise(ReadOnlyName(m_path, true), SQLITE_OPEN_READONLY) == SQLITE_OK;
}

void SettingsDatabase::GoOnInMemory(int failure, const QString& reason) {
    const auto copy = SharedMemoryCopies().Make(m_path, [&](sqlite3* target) {
        if (m_db && CopyDatabase(m_db, target)) return true;
        for (const bool asItLies : {false, true}) {
            if (!QFileInfo(m_path).isFile() || (asItLies && (failure & 0xff) == SQLITE_BUSY)) break;
            sqlite3* reader = nullptr;
            const bool copied =
                sqlite3_open_v2(ReadOnlyName(m_path, asItLies).constData(), &reader,
                                SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                                nullptr) == SQLITE_OK &&
                CopyDatabase(reader, target);
            sqlite3_close_v2(reader);
            if (copied) return true;
        }
        return false;
    });
    JoinMemoryCopy();
    m_memoryCopiesSeen = SharedMemoryCopies().Generation();
    if (!copy.made) return;
    // Also for whoever started the program from a terminal: what changes now is not kept.
    if (onWriteFailure.load() == OnWriteFailure::ContinueInMemory)
        qWarning().noquote() << QStringLiteral("settings store: going on in memory without %1: %2")
                                    .arg(m_path, reason);
    RaiseStoreNotice(
        {copy.copied ? StoreNotice::What::InMemoryCopy : StoreNotice::What::InMemoryEmpty, m_path,
         reason});
}

bool SettingsDatabase::JoinMemoryCopy() {
    const QByteArray name = SharedMemoryCopies().NameOf(m_path);
    if (name.isEmpty()) return false;
    // The file stays exactly as it is: what its log holds does not move into it either.
    if (m_db) sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (Initialise(name, ReadWrite) != SQLITE_OK) {
        throw StoreError(QStringLiteral("settings store (%1): the copy in memory failed: %2")
                             .arg(m_path, Describe(m_db))
                             .toStdString());
    }
    m_inMemory = true;
    return true;
}

void SettingsDatabase::FollowMemoryCopy() {
    const int generation = SharedMemoryCopies().Generation();
    if (generation == m_memoryCopiesSeen || !CanLeaveFile()) return;
    m_memoryCopiesSeen = generation;
    JoinMemoryCopy();
}

// Neither a transaction nor a statement is under way, so the connection can change.
bool SettingsDatabase::CanLeaveFile() const {
    return !m_inMemory && m_transactionDepth == 0 && m_activeStatements == 0;
}

void SettingsDatabase::CloseConnection() {
    for (auto& [sql, stmt] : m_statements) sqlite3_finalize(stmt);
    m_statements.clear();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void SettingsDatabase::MoveAside() {
    CloseConnection();
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = m_path + QStringLiteral(".broken-") + stamp;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = m_path + QStringLiteral(".broken-%1-%2").arg(stamp).arg(n);
    if (!QFile::rename(m_path, target)) return;
    for (const char* companion : {"-wal", "-shm"}) {
        const QString from = m_path + QLatin1String(companion);
        if (QFileInfo::exists(from)) QFile::rename(from, target + QLatin1String(companion));
    }
    RaiseStoreNotice({StoreNotice::What::MovedAside, target, {}});
}

void SettingsDatabase::Fail(const char* what) {
    const int code = sqlite3_extended_errcode(m_db);
    const QString message = QStringLiteral("settings store (%1): %2 failed: %3")
                                .arg(m_path, QLatin1String(what), Describe(m_db));
    if (!m_inMemory && IsUnusableFile(code)) throw UnusableFile(message, code, Describe(m_db));
    throw StoreError(message.toStdString());
}

void SettingsDatabase::Exec(const char* sql) {
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sql);
}

SettingsDatabase::Statement SettingsDatabase::Prepared(const char* sql) {
    for (auto& [cachedSql, stmt] : m_statements)
        if (cachedSql == sql) return Statement(*this, stmt);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
        Fail("prepare");
    m_statements.emplace_back(sql, stmt);
    return Statement(*this, stmt);
}

std::optional<KeyId> SettingsDatabase::FindSubkey(KeyId parent, const QString& name) {
    return Run([&]() -> std::optional<KeyId> {
        auto q = Prepared("SELECT id FROM keys WHERE parent = ?1 AND name = ?2");
        q.Bind(1, parent).Bind(2, name);
        if (q.Step()) return q.Integer(0);
        return std::nullopt;
    });
}

KeyId SettingsDatabase::CreateSubkey(KeyId parent, const QString& name) {
    Run([&] {
        // Ids are never reused, so an accessor left on a deleted key cannot reach a new one.
        auto insert = Prepared(
            "INSERT INTO keys(parent, name) VALUES(?1, ?2) ON CONFLICT(parent, name) DO NOTHING");
        insert.Bind(1, parent).Bind(2, name);
        insert.Step();
    });
    if (auto id = FindSubkey(parent, name)) return *id;
    throw StoreError("settings store: the parent key was deleted meanwhile");
}

std::optional<KeyId> SettingsDatabase::OpenPath(const QString& path, bool create) {
    const auto parts = SplitKeyPath(path);
    if (!parts) return std::nullopt;
    KeyId key = RootKey;
    for (const QString& part : *parts) {
        if (auto sub = FindSubkey(key, part))
            key = *sub;
        else if (create)
            key = CreateSubkey(key, part);
        else
            return std::nullopt;
    }
    return key;
}

bool SettingsDatabase::KeyExists(KeyId key) {
    return Run([&] {
        auto q = Prepared("SELECT 1 FROM keys WHERE id = ?1");
        q.Bind(1, key);
        return q.Step();
    });
}

QStringList SettingsDatabase::Names(const char* sql, KeyId key) {
    return Run([&] {
        auto q = Prepared(sql);
        q.Bind(1, key);
        QStringList names;
        while (q.Step()) names << q.Text(0);
        return names;
    });
}

QStringList SettingsDatabase::SubkeyNames(KeyId key) {
    return Names("SELECT name FROM keys WHERE parent = ?1 ORDER BY name", key);
}

QStringList SettingsDatabase::ValueNames(KeyId key) {
    return Names("SELECT name FROM vals WHERE key = ?1 ORDER BY name", key);
}

std::optional<StoredValue> SettingsDatabase::ReadValue(KeyId key, const QString& name) {
    return Run([&]() -> std::optional<StoredValue> {
        auto q = Prepared("SELECT kind, data FROM vals WHERE key = ?1 AND name = ?2");
        q.Bind(1, key).Bind(2, name);
        if (!q.Step()) return std::nullopt;
        StoredValue value;
        value.kind = ValueKind(q.Integer(0));
        switch (value.kind) {
            case ValueKind::Dword:
                value.dword = qint32(q.Integer(1));
                break;
            case ValueKind::Sz:
                value.text = q.Text(1);
                break;
            case ValueKind::Binary:
                value.binary = q.Blob(1);
                break;
            default:
                throw StoreError("settings store: a value of an unknown kind");
        }
        return value;
    });
}

void SettingsDatabase::WriteValue(KeyId key, const QString& name, const StoredValue& value) {
    Run([&] {
        auto q = Prepared(
            "INSERT INTO vals(key, name, kind, data) VALUES(?1, ?2, ?3, ?4)"
            " ON CONFLICT(key, name) DO UPDATE SET kind = excluded.kind, data = excluded.data");
        q.Bind(1, key).Bind(2, name).Bind(3, int(value.kind));
        switch (value.kind) {
            case ValueKind::Dword:
                q.Bind(4, value.dword);
                break;
            case ValueKind::Sz:
                q.Bind(4, value.text);
                break;
            case ValueKind::Binary:
                q.BindBlob(4, value.binary);
                break;
        }
        q.Step();
    });
}

bool SettingsDatabase::DeleteValue(KeyId key, const QString& name) {
    return Run([&] {
        auto q = Prepared("DELETE FROM vals WHERE key = ?1 AND name = ?2");
        q.Bind(1, key).Bind(2, name);
        q.Step();
        return sqlite3_changes(m_db) > 0;
    });
}

bool SettingsDatabase::DeleteKey(KeyId key) {
    if (key == RootKey) {
        InTransaction([this] {
            Exec("DELETE FROM keys WHERE parent = 1");
            Exec("DELETE FROM vals WHERE key = 1");
        });
        return true;
    }
    return Run([&] {
        auto q = Prepared("DELETE FROM keys WHERE id = ?1");
        q.Bind(1, key);
        q.Step();
        return sqlite3_changes(m_db) > 0;
    });
}

void SettingsDatabase::InTransaction(const std::function<void()>& work) {
    if (m_transactionDepth > 0) {  // already inside one
        work();
        return;
    }
    // A file that fails within the transaction has rolled it back; in memory it runs afresh.
    Run([&] {
        Exec("BEGIN IMMEDIATE");
        ++m_transactionDepth;
        try {
            work();
            Exec("COMMIT");
        } catch (...) {
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            --m_transactionDepth;
            throw;
        }
        --m_transactionDepth;
    });
}

}  // namespace platform

#include "SettingsDatabase.h"

#include "StoreNotice.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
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
int busyTimeoutMs() {
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("TILEVISTA_STORE_BUSY_TIMEOUT_MS", &ok);
    return ok && ms >= 0 ? ms : DefaultBusyTimeoutMs;
}

// The content is damaged, or something other than a file stands in its place.
bool isBrokenFile(int rc, const QString& path) {
    rc &= 0xff;
    if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT) return true;
    return rc == SQLITE_CANTOPEN && QFileInfo::exists(path) && !QFileInfo(path).isFile();
}

// The file or its folder refuses the work, whatever the content: nothing to repair.
bool isUnusableFile(int rc) {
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

QString describe(sqlite3* db) {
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
QByteArray readOnlyName(const QString& path, bool asItLies) {
    return QUrl::fromLocalFile(path).toEncoded() +
           (asItLies ? QByteArrayLiteral("?mode=ro&immutable=1") : QByteArrayLiteral("?mode=ro"));
}

bool isIntact(sqlite3* db) {
    sqlite3_stmt* check = nullptr;
    bool intact = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
                  sqlite3_step(check) == SQLITE_ROW &&
                  qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok") == 0;
    sqlite3_finalize(check);
    return intact;
}

// Copies an intact database into target through an image in memory: a file in WAL mode says so
// in its header, which an in-memory database cannot follow, so the image says "rollback journal".
bool copyDatabase(sqlite3* source, sqlite3* target) {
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
                  isIntact(image);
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

    QByteArray nameOf(const QString& path) {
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
    Made make(const QString& path, const std::function<bool(sqlite3* target)>& copyFrom) {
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
    int generation() const { return m_generation.load(); }

private:
    QMutex m_mutex;
    QHash<QString, QByteArray> m_names;
    std::vector<sqlite3*> m_keptOpen;
    std::atomic<int> m_generation{0};
};

MemoryCopies& memoryCopies() {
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
    Statement& bind(int i, qint64 v) {
        sqlite3_bind_int64(m_stmt, i, v);
        return *this;
    }
    Statement& bind(int i, const QString& v) {
        const QByteArray utf8 = v.toUtf8();
        sqlite3_bind_text(m_stmt, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bindBlob(int i, const QByteArray& v) {
        sqlite3_bind_blob(m_stmt, i, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // True while a row is there; throws on errors.
    bool step() {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        m_db.fail("step");
    }
    qint64 integer(int col) const { return sqlite3_column_int64(m_stmt, col); }
    QString text(int col) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, col));
        return QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, col));
    }
    QByteArray blob(int col) const {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(m_stmt, col));
        return QByteArray(p, sqlite3_column_bytes(m_stmt, col));
    }

private:
    SettingsDatabase& m_db;
    sqlite3_stmt* m_stmt;
};

std::optional<QStringList> splitKeyPath(const QString& path) {
    const QStringView names = path.startsWith(QLatin1Char('\\')) ? QStringView(path).mid(1) : path;
    if (names.isEmpty()) return QStringList();
    QStringList parts;
    for (const QStringView name : names.split(QLatin1Char('\\'))) {
        if (name.isEmpty()) return std::nullopt;
        parts << name.toString();
    }
    return parts;
}

bool isKeyName(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('\\'));
}

SettingsDatabase::SettingsDatabase(const QString& path) : m_path(path) {
    open();
}

SettingsDatabase::~SettingsDatabase() {
    closeConnection();
}

void SettingsDatabase::setOnWriteFailure(OnWriteFailure policy) {
    onWriteFailure.store(policy);
}

QString SettingsDatabase::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Tilevista/settings.sqlite");
}

SettingsDatabase& SettingsDatabase::forCurrentThread() {
    thread_local std::unique_ptr<SettingsDatabase> connection;
    const QString path = defaultPath();
    if (!connection || connection->path() != path)
        connection = std::make_unique<SettingsDatabase>(path);
    return *connection;
}

QString SettingsDatabase::takeRecoveryNotice() {
    return takeMovedAsideNotice();
}

// Every operation runs through here: a connection follows a copy in memory that another
// connection of the process went on with, and goes on in memory itself when its file fails it.
template <typename Operation>
auto SettingsDatabase::run(Operation operation) -> decltype(operation()) {
    followMemoryCopy();
    try {
        return operation();
    } catch (const UnusableFile& failure) {
        if (onWriteFailure.load() != OnWriteFailure::ContinueInMemory || !canLeaveFile()) throw;
        goOnInMemory(failure.code, failure.reason);
        return operation();
    }
}

void SettingsDatabase::open() {
    m_memoryCopiesSeen = memoryCopies().generation();
    if (joinMemoryCopy()) return;
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    const QByteArray file = m_path.toUtf8();
    int rc = initialise(file, ReadWrite);
    if (rc != SQLITE_OK && isBrokenFile(rc, m_path)) {
        // One process at a time decides; a second one finds the fresh file healthy.
        QLockFile guard(m_path + QStringLiteral(".recover.lock"));
        guard.lock();
        rc = initialise(file, ReadWrite);
        if (rc != SQLITE_OK && isBrokenFile(rc, m_path)) {
            moveAside();
            rc = initialise(file, ReadWrite);
        }
    }
    if (rc == SQLITE_OK && !sqlite3_db_readonly(m_db, "main")) return;
    const bool readsOnly = rc == SQLITE_OK;  // SQLite opened the file for reading only
    const QString reason =
        readsOnly ? QString::fromUtf8(sqlite3_errstr(SQLITE_READONLY)) : describe(m_db);
    if (readsOnly) rc = SQLITE_READONLY;
    // Read where the file can be read; a write then reports why it cannot be made.
    if (onWriteFailure.load() == OnWriteFailure::Report && (readsOnly || openReadOnly(rc))) return;
    goOnInMemory(rc, reason);
}

int SettingsDatabase::initialise(const QByteArray& name, int flags) {
    closeConnection();
    int rc = sqlite3_open_v2(name.constData(), &m_db, flags | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc == SQLITE_OK) {
        const int busyTimeout = busyTimeoutMs();
        sqlite3_busy_timeout(m_db, busyTimeout);
        // Switching a new file to WAL answers "busy" at once, without the busy handler, while
        // another process sets the same file up: wait for it here.
        QDeadlineTimer setUpDeadline(busyTimeout);
        do {
            rc = setUp();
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

int SettingsDatabase::setUp() {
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
bool SettingsDatabase::openReadOnly(int failure) {
    if (!QFileInfo(m_path).isFile()) return false;
    if (initialise(readOnlyName(m_path, false), SQLITE_OPEN_READONLY) == SQLITE_OK) return true;
    return (failure & 0xff) != SQLITE_BUSY &&
           initialise(readOnlyName(m_path, true), SQLITE_OPEN_READONLY) == SQLITE_OK;
}

void SettingsDatabase::goOnInMemory(int failure, const QString& reason) {
    const auto copy = memoryCopies().make(m_path, [&](sqlite3* target) {
        if (m_db && copyDatabase(m_db, target)) return true;
        for (const bool asItLies : {false, true}) {
            if (!QFileInfo(m_path).isFile() || (asItLies && (failure & 0xff) == SQLITE_BUSY)) break;
            sqlite3* reader = nullptr;
            const bool copied =
                sqlite3_open_v2(readOnlyName(m_path, asItLies).constData(), &reader,
                                SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                                nullptr) == SQLITE_OK &&
                copyDatabase(reader, target);
            sqlite3_close_v2(reader);
            if (copied) return true;
        }
        return false;
    });
    joinMemoryCopy();
    m_memoryCopiesSeen = memoryCopies().generation();
    if (!copy.made) return;
    // Also for whoever started the program from a terminal: what changes now is not kept.
    if (onWriteFailure.load() == OnWriteFailure::ContinueInMemory)
        qWarning().noquote() << QStringLiteral("settings store: going on in memory without %1: %2")
                                    .arg(m_path, reason);
    raiseStoreNotice(
        {copy.copied ? StoreNotice::What::InMemoryCopy : StoreNotice::What::InMemoryEmpty, m_path,
         reason});
}

bool SettingsDatabase::joinMemoryCopy() {
    const QByteArray name = memoryCopies().nameOf(m_path);
    if (name.isEmpty()) return false;
    // The file stays exactly as it is: what its log holds does not move into it either.
    if (m_db) sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (initialise(name, ReadWrite) != SQLITE_OK) {
        throw StoreError(QStringLiteral("settings store (%1): the copy in memory failed: %2")
                             .arg(m_path, describe(m_db))
                             .toStdString());
    }
    m_inMemory = true;
    return true;
}

void SettingsDatabase::followMemoryCopy() {
    const int generation = memoryCopies().generation();
    if (generation == m_memoryCopiesSeen || !canLeaveFile()) return;
    m_memoryCopiesSeen = generation;
    joinMemoryCopy();
}

// Neither a transaction nor a statement is under way, so the connection can change.
bool SettingsDatabase::canLeaveFile() const {
    return !m_inMemory && m_transactionDepth == 0 && m_activeStatements == 0;
}

void SettingsDatabase::closeConnection() {
    for (auto& [sql, stmt] : m_statements) sqlite3_finalize(stmt);
    m_statements.clear();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void SettingsDatabase::moveAside() {
    closeConnection();
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = m_path + QStringLiteral(".broken-") + stamp;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = m_path + QStringLiteral(".broken-%1-%2").arg(stamp).arg(n);
    if (!QFile::rename(m_path, target)) return;
    for (const char* companion : {"-wal", "-shm"}) {
        const QString from = m_path + QLatin1String(companion);
        if (QFileInfo::exists(from)) QFile::rename(from, target + QLatin1String(companion));
    }
    raiseStoreNotice({StoreNotice::What::MovedAside, target, {}});
}

void SettingsDatabase::fail(const char* what) {
    const int code = sqlite3_extended_errcode(m_db);
    const QString message = QStringLiteral("settings store (%1): %2 failed: %3")
                                .arg(m_path, QLatin1String(what), describe(m_db));
    if (!m_inMemory && isUnusableFile(code)) throw UnusableFile(message, code, describe(m_db));
    throw StoreError(message.toStdString());
}

void SettingsDatabase::exec(const char* sql) {
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(sql);
}

SettingsDatabase::Statement SettingsDatabase::statement(const char* sql) {
    for (auto& [cachedSql, stmt] : m_statements)
        if (cachedSql == sql) return Statement(*this, stmt);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
        fail("prepare");
    m_statements.emplace_back(sql, stmt);
    return Statement(*this, stmt);
}

std::optional<KeyId> SettingsDatabase::findSubkey(KeyId parent, const QString& name) {
    return run([&]() -> std::optional<KeyId> {
        auto q = statement("SELECT id FROM keys WHERE parent = ?1 AND name = ?2");
        q.bind(1, parent).bind(2, name);
        if (q.step()) return q.integer(0);
        return std::nullopt;
    });
}

KeyId SettingsDatabase::createSubkey(KeyId parent, const QString& name) {
    run([&] {
        // Ids are never reused, so an accessor left on a deleted key cannot reach a new one.
        auto insert = statement(
            "INSERT INTO keys(parent, name) VALUES(?1, ?2) ON CONFLICT(parent, name) DO NOTHING");
        insert.bind(1, parent).bind(2, name);
        insert.step();
    });
    if (auto id = findSubkey(parent, name)) return *id;
    throw StoreError("settings store: the parent key was deleted meanwhile");
}

std::optional<KeyId> SettingsDatabase::openPath(const QString& path, bool create) {
    const auto parts = splitKeyPath(path);
    if (!parts) return std::nullopt;
    KeyId key = RootKey;
    for (const QString& part : *parts) {
        if (auto sub = findSubkey(key, part))
            key = *sub;
        else if (create)
            key = createSubkey(key, part);
        else
            return std::nullopt;
    }
    return key;
}

bool SettingsDatabase::keyExists(KeyId key) {
    return run([&] {
        auto q = statement("SELECT 1 FROM keys WHERE id = ?1");
        q.bind(1, key);
        return q.step();
    });
}

QStringList SettingsDatabase::subkeyNames(KeyId key) {
    return run([&] {
        auto q = statement("SELECT name FROM keys WHERE parent = ?1 ORDER BY name");
        q.bind(1, key);
        QStringList names;
        while (q.step()) names << q.text(0);
        return names;
    });
}

QStringList SettingsDatabase::valueNames(KeyId key) {
    return run([&] {
        auto q = statement("SELECT name FROM vals WHERE key = ?1 ORDER BY name");
        q.bind(1, key);
        QStringList names;
        while (q.step()) names << q.text(0);
        return names;
    });
}

std::optional<StoredValue> SettingsDatabase::readValue(KeyId key, const QString& name) {
    return run([&]() -> std::optional<StoredValue> {
        auto q = statement("SELECT kind, data FROM vals WHERE key = ?1 AND name = ?2");
        q.bind(1, key).bind(2, name);
        if (!q.step()) return std::nullopt;
        StoredValue value;
        value.kind = ValueKind(q.integer(0));
        switch (value.kind) {
            case ValueKind::Dword:
                value.dword = qint32(q.integer(1));
                break;
            case ValueKind::Sz:
                value.text = q.text(1);
                break;
            case ValueKind::Binary:
                value.binary = q.blob(1);
                break;
            default:
                throw StoreError("settings store: a value of an unknown kind");
        }
        return value;
    });
}

void SettingsDatabase::writeValue(KeyId key, const QString& name, const StoredValue& value) {
    run([&] {
        auto q = statement(
            "INSERT INTO vals(key, name, kind, data) VALUES(?1, ?2, ?3, ?4)"
            " ON CONFLICT(key, name) DO UPDATE SET kind = excluded.kind, data = excluded.data");
        q.bind(1, key).bind(2, name).bind(3, int(value.kind));
        switch (value.kind) {
            case ValueKind::Dword:
                q.bind(4, value.dword);
                break;
            case ValueKind::Sz:
                q.bind(4, value.text);
                break;
            case ValueKind::Binary:
                q.bindBlob(4, value.binary);
                break;
        }
        q.step();
    });
}

bool SettingsDatabase::deleteValue(KeyId key, const QString& name) {
    return run([&] {
        auto q = statement("DELETE FROM vals WHERE key = ?1 AND name = ?2");
        q.bind(1, key).bind(2, name);
        q.step();
        return sqlite3_changes(m_db) > 0;
    });
}

bool SettingsDatabase::deleteKey(KeyId key) {
    if (key == RootKey) {
        inTransaction([this] {
            exec("DELETE FROM keys WHERE parent = 1");
            exec("DELETE FROM vals WHERE key = 1");
        });
        return true;
    }
    return run([&] {
        auto q = statement("DELETE FROM keys WHERE id = ?1");
        q.bind(1, key);
        q.step();
        return sqlite3_changes(m_db) > 0;
    });
}

void SettingsDatabase::inTransaction(const std::function<void()>& work) {
    if (m_transactionDepth > 0) {  // already inside one
        work();
        return;
    }
    // A file that fails within the transaction has rolled it back; in memory it runs afresh.
    run([&] {
        exec("BEGIN IMMEDIATE");
        ++m_transactionDepth;
        try {
            work();
            exec("COMMIT");
        } catch (...) {
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            --m_transactionDepth;
            throw;
        }
        --m_transactionDepth;
    });
}

}  // namespace platform

#include "SettingsDatabase.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QStandardPaths>
#include <QThread>

#include <sqlite3.h>

namespace platform {

namespace {

constexpr int BusyTimeoutMs = 10000;

QMutex noticeMutex;
QString pendingNotice;

void setRecoveryNotice(const QString& movedTo) {
    QMutexLocker lock(&noticeMutex);
    pendingNotice = movedTo;
}

bool isBrokenFile(int rc) {
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT || rc == SQLITE_CANTOPEN;
}

}  // namespace

// A cached prepared statement, reset and unbound when it goes out of scope.
class SettingsDatabase::Statement {
public:
    Statement(SettingsDatabase& db, sqlite3_stmt* stmt) : m_db(db), m_stmt(stmt) {}
    ~Statement() {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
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
    for (auto& [sql, stmt] : m_statements) sqlite3_finalize(stmt);
    sqlite3_close_v2(m_db);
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
    QMutexLocker lock(&noticeMutex);
    return std::exchange(pendingNotice, QString());
}

void SettingsDatabase::open() {
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    if (initialise()) return;
    if (QFileInfo::exists(m_path)) {
        // One process at a time decides; a second one finds the fresh file healthy.
        QLockFile guard(m_path + QStringLiteral(".recover.lock"));
        guard.lock();
        if (initialise()) return;
        moveAside();
        if (initialise()) return;
    }
    // Nowhere to keep settings: run on a database that lives as long as the process.
    m_temporary = true;
    m_path = QStringLiteral(":memory:");
    if (!initialise()) fail("open");
}

int SettingsDatabase::setUp() {
    return sqlite3_exec(m_db,
                        "PRAGMA journal_mode=WAL;"
                        "PRAGMA synchronous=NORMAL;"
                        "PRAGMA foreign_keys=ON;"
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

bool SettingsDatabase::initialise() {
    for (auto& [sql, stmt] : m_statements) sqlite3_finalize(stmt);
    m_statements.clear();
    if (m_db) sqlite3_close_v2(m_db);
    m_db = nullptr;

    const QByteArray file = m_path.toUtf8();
    int rc =
        sqlite3_open_v2(file.constData(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(m_db, BusyTimeoutMs);
        // Switching a new file to WAL answers "busy" at once, without the busy handler, while
        // another process sets the same file up: wait for it here.
        QDeadlineTimer setUpDeadline(BusyTimeoutMs);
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
    if (rc == SQLITE_OK) return true;
    if (!isBrokenFile(rc) && !isBrokenFile(sqlite3_extended_errcode(m_db)))
        fail("open");  // busy for too long, out of memory: not a broken file, keep it
    return false;
}

void SettingsDatabase::moveAside() {
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = m_path + QStringLiteral(".broken-") + stamp;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = m_path + QStringLiteral(".broken-%1-%2").arg(stamp).arg(n);
    if (!QFile::rename(m_path, target)) return;
    for (const char* companion : {"-wal", "-shm"}) {
        const QString from = m_path + QLatin1String(companion);
        if (QFileInfo::exists(from)) QFile::rename(from, target + QLatin1String(companion));
    }
    setRecoveryNotice(target);
}

void SettingsDatabase::fail(const char* what) {
    throw StoreError(QStringLiteral("settings store (%1): %2 failed: %3")
                         .arg(m_path, QLatin1String(what), QString::fromUtf8(sqlite3_errmsg(m_db)))
                         .toStdString());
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
    auto q = statement("SELECT id FROM keys WHERE parent = ?1 AND name = ?2");
    q.bind(1, parent).bind(2, name);
    if (q.step()) return q.integer(0);
    return std::nullopt;
}

KeyId SettingsDatabase::createSubkey(KeyId parent, const QString& name) {
    {
        // Ids are never reused, so an accessor left on a deleted key cannot reach a new one.
        auto insert = statement(
            "INSERT INTO keys(parent, name) VALUES(?1, ?2) ON CONFLICT(parent, name) DO NOTHING");
        insert.bind(1, parent).bind(2, name);
        insert.step();
    }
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
    auto q = statement("SELECT 1 FROM keys WHERE id = ?1");
    q.bind(1, key);
    return q.step();
}

QStringList SettingsDatabase::subkeyNames(KeyId key) {
    auto q = statement("SELECT name FROM keys WHERE parent = ?1 ORDER BY name");
    q.bind(1, key);
    QStringList names;
    while (q.step()) names << q.text(0);
    return names;
}

QStringList SettingsDatabase::valueNames(KeyId key) {
    auto q = statement("SELECT name FROM vals WHERE key = ?1 ORDER BY name");
    q.bind(1, key);
    QStringList names;
    while (q.step()) names << q.text(0);
    return names;
}

std::optional<StoredValue> SettingsDatabase::readValue(KeyId key, const QString& name) {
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
}

void SettingsDatabase::writeValue(KeyId key, const QString& name, const StoredValue& value) {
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
}

bool SettingsDatabase::deleteValue(KeyId key, const QString& name) {
    auto q = statement("DELETE FROM vals WHERE key = ?1 AND name = ?2");
    q.bind(1, key).bind(2, name);
    q.step();
    return sqlite3_changes(m_db) > 0;
}

bool SettingsDatabase::deleteKey(KeyId key) {
    if (key == RootKey) {
        inTransaction([this] {
            exec("DELETE FROM keys WHERE parent = 1");
            exec("DELETE FROM vals WHERE key = 1");
        });
        return true;
    }
    auto q = statement("DELETE FROM keys WHERE id = ?1");
    q.bind(1, key);
    q.step();
    return sqlite3_changes(m_db) > 0;
}

void SettingsDatabase::inTransaction(const std::function<void()>& work) {
    if (!sqlite3_get_autocommit(m_db)) {  // already inside one
        work();
        return;
    }
    exec("BEGIN IMMEDIATE");
    try {
        work();
        exec("COMMIT");
    } catch (...) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

}  // namespace platform

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The stored kinds, numbered as the registry numbers them.
enum class ValueKind : int { Sz = 1, Binary = 3, Dword = 4 };

struct StoredValue {
    ValueKind kind = ValueKind::Sz;
    qint32 dword = 0;
    QString text;
    QByteArray binary;

    static StoredValue FromDword(qint32 v) { return {ValueKind::Dword, v, {}, {}}; }
    static StoredValue FromText(const QString& v) { return {ValueKind::Sz, 0, v, {}}; }
    static StoredValue FromBinary(const QByteArray& v) { return {ValueKind::Binary, 0, {}, v}; }
    bool operator==(const StoredValue&) const = default;
};

// A failure of the store itself (a value of the wrong kind, a key deleted under an accessor,
// a database that refuses a write). Callers that can go on catch it.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using KeyId = qint64;

// One connection to the settings database that stands in for the registry: a tree of keys,
// each holding named values of the three kinds. Names compare without regard to case and keep
// the case first written. Several processes share the file (WAL, busy time-out).
// A connection belongs to one thread; forCurrentThread() hands each thread its own.
//
// A file that cannot be written (read-only file or folder, full disk, another process holding
// it for longer than the busy time-out, an I/O error) is never changed or moved: a connection
// reads it where it can, and a write that fails is reported, or, where the process asked for it,
// goes on in memory (see OnWriteFailure). A busy file is waited for TILEVISTA_STORE_BUSY_TIMEOUT_MS
// milliseconds per statement (10000 when unset).
class SettingsDatabase {
public:
    static constexpr KeyId RootKey = 1;

    enum class OnWriteFailure {
        // A StoreError: for tools, which must not claim a change they could not keep.
        Report,
        // The connection goes on with a copy of the file in memory, which every connection of
        // the process to that file then shares, and a StoreNotice tells the user once.
        ContinueInMemory,
    };
    // For the whole process; Report until a program asks otherwise.
    static void SetOnWriteFailure(OnWriteFailure policy);

    explicit SettingsDatabase(const QString& path);
    ~SettingsDatabase();
    SettingsDatabase(const SettingsDatabase&) = delete;
    SettingsDatabase& operator=(const SettingsDatabase&) = delete;

    // $XDG_CONFIG_HOME/Tilevista/settings.sqlite, read afresh at every call.
    static QString DefaultPath();
    // This thread's connection to defaultPath(); reopened when that path changes.
    static SettingsDatabase& ForCurrentThread();
    // The path a broken database was moved to, once per process; empty when none was.
    static QString TakeRecoveryNotice();

    // The settings file, also while the connection runs in memory.
    const QString& Path() const { return m_path; }
    // Whether the connection runs in memory: changes end with the process.
    bool IsTemporary() const { return m_inMemory; }

    std::optional<KeyId> FindSubkey(KeyId parent, const QString& name);
    KeyId CreateSubkey(KeyId parent, const QString& name);
    // A path below the root with backslashes (SplitKeyPath); none for a path with an empty name.
    std::optional<KeyId> OpenPath(const QString& path, bool create);
    bool KeyExists(KeyId key);
    QStringList SubkeyNames(KeyId key);
    QStringList ValueNames(KeyId key);
    std::optional<StoredValue> ReadValue(KeyId key, const QString& name);
    void WriteValue(KeyId key, const QString& name, const StoredValue& value);
    bool DeleteValue(KeyId key, const QString& name);
    // Deletes the key with everything below it; the root itself only loses its contents.
    bool DeleteKey(KeyId key);

    // Runs work in one write transaction: all of it lands or none of it.
    void InTransaction(const std::function<void()>& work);

private:
    class Statement;
    Statement Prepared(const char* sql);
    // The names a query of one key parameter lists, in its order.
    QStringList Names(const char* sql, KeyId key);
    template <typename Operation>
    auto Run(Operation operation) -> decltype(operation());
    void Open();
    int Initialise(const QByteArray& name, int flags);
    int SetUp();
    bool OpenReadOnly(int failure);
    void GoOnInMemory(int failure, const QString& reason);
    bool JoinMemoryCopy();
    void FollowMemoryCopy();
    bool CanLeaveFile() const;
    void CloseConnection();
    void MoveAside();
    void Exec(const char* sql);
    [[noreturn]] void Fail(const char* what);

    QString m_path;
    sqlite3* m_db = nullptr;
    bool m_inMemory = false;
    int m_transactionDepth = 0;
    int m_activeStatements = 0;
    int m_memoryCopiesSeen = 0;
    std::vector<std::pair<const char*, sqlite3_stmt*>> m_statements;
};

// The names of a key path "A\B\C" below the root; one leading backslash is allowed, and the
// empty path (or a lone backslash) is the root itself. None when a name is empty ("A\\B", "A\",
// a name made of backslashes): a bad name must never widen a path to the key above it.
std::optional<QStringList> SplitKeyPath(const QString& path);
// Whether a text can be the name of one key: not empty and without a backslash.
bool IsKeyName(const QString& name);

}  // namespace platform

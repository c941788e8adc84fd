/*
 * A second SQLite connection takes the store's write lock by starting an immediate transaction
 * with an insert. It keeps the lock until the destructor rolls the change back. ShortBusyTimeout
 * sets the store's wait through an environment variable and restores it afterwards.
 */
#include "WriteLockHolder.h"

#include <QByteArray>
#include <QtGlobal>

#include <sqlite3.h>

namespace {
constexpr const char* BusyTimeoutVariable = "TILEVISTA_STORE_BUSY_TIMEOUT_MS";
}

WriteLockHolder::WriteLockHolder(const QString& path) {
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK)
        return;
    // Holds is true only when both the transaction and the insert succeed.
    m_holds = sqlite3_exec(m_db,
                           "BEGIN IMMEDIATE;"
                           "INSERT INTO keys(parent, name) VALUES(1, 'held by another writer');",
                           nullptr, nullptr, nullptr) == SQLITE_OK;
}

WriteLockHolder::~WriteLockHolder() {
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(m_db);
}

ShortBusyTimeout::ShortBusyTimeout(int ms) : m_saved(qgetenv(BusyTimeoutVariable)) {
    qputenv(BusyTimeoutVariable, QByteArray::number(ms));
}

ShortBusyTimeout::~ShortBusyTimeout() {
    // A null saved value means the variable was unset before, so it is removed rather than set to
    // empty.
    if (m_saved.isNull())
        qunsetenv(BusyTimeoutVariable);
    else
        qputenv(BusyTimeoutVariable, m_saved);
}

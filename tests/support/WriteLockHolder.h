#pragma once

#include <QByteArray>
#include <QString>

struct sqlite3;

// A connection of its own that holds the settings file's write lock while it lives, as another
// process in the middle of a long write does; it takes its change back at the end. Settings
// stores wait TILEVISTA_STORE_BUSY_TIMEOUT_MS for it (ShortBusyTimeout shortens that for the test
// process and the children it starts).
class WriteLockHolder {
public:
    explicit WriteLockHolder(const QString& path);
    ~WriteLockHolder();
    WriteLockHolder(const WriteLockHolder&) = delete;
    WriteLockHolder& operator=(const WriteLockHolder&) = delete;

    bool Holds() const { return m_holds; }

private:
    sqlite3* m_db = nullptr;
    bool m_holds = false;
};

// Sets the busy time-out of settings stores while it lives.
class ShortBusyTimeout {
public:
    explicit ShortBusyTimeout(int ms);
    ~ShortBusyTimeout();

private:
    QByteArray m_saved;
};

#pragma once

#include "SettingsDatabase.h"

#include <QString>
#include <QStringList>

#include <optional>

// The key accessor: opens one key of the settings tree by its path below the settings root and
// reads and writes that key's values. The R readers take the caller's default for an absent value
// and throw platform::StoreError for a value of another kind; the Or readers give the default
// for that too, for the many callers that go on with the default whatever the store holds. Writes
// report a failing store by throwing. Not shared between threads.
class TSafeRegistry {
public:
    TSafeRegistry();  // on this thread's connection
    explicit TSafeRegistry(platform::SettingsDatabase& db);

    // Path below the settings root with backslashes; a leading backslash is allowed, an empty
    // name is not (platform::splitKeyPath).
    bool OpenKey(const QString& path, bool canCreate);
    void CloseKey();
    bool IsOpen() const { return m_key.has_value(); }
    const QString& CurrentPath() const { return m_path; }

    bool ValueExists(const QString& name);
    // Whether the open key (the root when none is open) has a subkey of that name.
    bool KeyExists(const QString& name);
    QStringList GetKeyNames();
    QStringList GetValueNames();

    bool RBool(const QString& name, bool defaultValue);
    int RInteger(const QString& name, int defaultValue);
    QString RString(const QString& name, const QString& defaultValue = QString());
    double RDateTime(const QString& name, double defaultValue);

    // The value, or fallback when it is absent, of another kind, or the store fails to read.
    bool BoolOr(const QString& name, bool fallback) noexcept;
    int IntegerOr(const QString& name, int fallback) noexcept;
    QString StringOr(const QString& name, const QString& fallback = QString()) noexcept;
    double DateTimeOr(const QString& name, double fallback) noexcept;

    void WriteBool(const QString& name, bool value);
    void WriteInteger(const QString& name, int value);
    void WriteString(const QString& name, const QString& value);
    void WriteDateTime(const QString& name, double days);

    bool DeleteValue(const QString& name);
    // Deletes a key and everything below it. The path is relative to the open key, or to the
    // settings root when it starts with a backslash or no key is open.
    bool DeleteKey(const QString& path);

private:
    platform::KeyId OpenKeyOrRoot() const;
    platform::KeyId RequireOpenKey() const;
    std::optional<platform::StoredValue> Read(const QString& name);

    platform::SettingsDatabase& m_db;
    std::optional<platform::KeyId> m_key;
    QString m_path;
};

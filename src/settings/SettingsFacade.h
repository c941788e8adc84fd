#pragma once

#include "SettingsDatabase.h"

#include <QString>

// The INI-style reader and writer over the settings root: a section is a subkey of the root, an
// identifier a value in it. Its own rules: booleans are stored as the texts "0" and "1"; integers
// are read from an integer value or from decimal text, and written as text where the value is
// already text. Used from the main thread only.
class SettingsFacade {
public:
    SettingsFacade();  // on this thread's connection
    explicit SettingsFacade(platform::SettingsDatabase& db);

    QString ReadString(const QString& section, const QString& ident, const QString& defaultValue);
    int ReadInteger(const QString& section, const QString& ident, int defaultValue);
    bool ReadBool(const QString& section, const QString& ident, bool defaultValue);

    void WriteString(const QString& section, const QString& ident, const QString& value);
    void WriteInteger(const QString& section, const QString& ident, int value);
    void WriteBool(const QString& section, const QString& ident, bool value);

private:
    std::optional<platform::StoredValue> Read(const QString& section, const QString& ident);
    void Write(const QString& section, const QString& ident, const platform::StoredValue& value);

    platform::SettingsDatabase& m_db;
};

#pragma once

#include "DataSourceType.h"
#include "TSafeRegistry.h"

#include <QString>

class DataSourceScheduler;

// What every data source editor reads and writes in its source's key DataSources\<name>: the
// type, the notes and the check interval, and the close step. No window.
class DataSourceModel {
public:
    static constexpr int DefaultCheckIntervalMs = 600000;
    static constexpr int MinimumIntervalMinutes = 5;
    static constexpr int MaximumIntervalMinutes = 1200;
    static constexpr int MsPerMinute = 60000;

    // Opens the key, creating it, and writes the type at once: the source exists from now on; a
    // new source also gets the values its editor shows (WriteNewSourceDefaults). A name that is
    // not one key name, or a store that cannot open the key, leaves the model closed; it then
    // reads defaults and writes nothing.
    DataSourceModel(const QString& name, DataSourceType type);

    // Opens the source's key, creating it, for a type's own values; false (and the key closed)
    // for a name that is not one key name or a store that cannot open it.
    static bool OpenSourceKey(TSafeRegistry& key, const QString& name);

    bool IsOpen() const { return m_key.IsOpen(); }
    // Whether the key did not exist before this model opened it.
    bool IsNew() const { return m_isNew; }
    const QString& Name() const { return m_name; }
    DataSourceType Type() const { return m_type; }
    // The key's path below the settings root.
    QString KeyPath() const;

    QString Notes();
    void WriteNotes(const QString& notes);
    // The stored interval in whole minutes (cut toward zero), as stored even outside the range
    // the editor offers.
    int IntervalMinutes();
    // Stores minutes (brought into 5..1200) as milliseconds.
    void WriteIntervalMinutes(int minutes);

    // The close step: the source becomes due, the due sources are handed to their fetchers at
    // once, and the key is closed. Later writes are dropped.
    void Close(DataSourceScheduler& scheduler);

private:
    QString m_name;
    DataSourceType m_type;
    bool m_isNew = false;
    TSafeRegistry m_key;
};

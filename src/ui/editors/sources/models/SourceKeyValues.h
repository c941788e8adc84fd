#pragma once

#include "TSafeRegistry.h"

#include <QString>

// One data source's key (DataSources\<name>, opened with creation allowed) for a type's own
// values. A closed key (a name that is no key name, a store that cannot open it) reads the
// defaults and writes nothing; a write the store refuses is dropped, for an editor goes on with
// what it shows and the next change writes again.
class SourceKeyValues {
public:
    explicit SourceKeyValues(const QString& name);

    bool IsOpen() const { return m_key.IsOpen(); }

    bool Bool(const QString& name, bool fallback);
    int Integer(const QString& name, int fallback);
    QString Text(const QString& name, const QString& fallback = {});
    double TimeSpanDays(const QString& name, double fallback);

    void WriteBool(const QString& name, bool value);
    void WriteInteger(const QString& name, int value);
    void WriteText(const QString& name, const QString& value);
    void WriteTimeSpanDays(const QString& name, double days);

private:
    template <class Write>
    void Written(Write write);

    TSafeRegistry m_key;
};

/*
 * Reads and writes one source's values through a single store key opened once in the constructor.
 * Every read checks IsOpen and returns the caller's fallback when the key is closed. Every write
 * goes through Written, which skips a closed key and swallows a platform::StoreError.
 */
#include "SourceKeyValues.h"

#include "DataSourceModel.h"

SourceKeyValues::SourceKeyValues(const QString& name) {
    // Whether m_key ends up open is left to OpenSourceKey; later calls ask IsOpen instead of
    // keeping a flag of their own.
    DataSourceModel::OpenSourceKey(m_key, name);
}

bool SourceKeyValues::Bool(const QString& name, bool fallback) {
    return IsOpen() ? m_key.BoolOr(name, fallback) : fallback;
}

int SourceKeyValues::Integer(const QString& name, int fallback) {
    return IsOpen() ? m_key.IntegerOr(name, fallback) : fallback;
}

QString SourceKeyValues::Text(const QString& name, const QString& fallback) {
    return IsOpen() ? m_key.StringOr(name, fallback) : fallback;
}

double SourceKeyValues::TimeSpanDays(const QString& name, double fallback) {
    return IsOpen() ? m_key.DateTimeOr(name, fallback) : fallback;
}

template <class Write>
void SourceKeyValues::Written(Write write) {
    if (!IsOpen()) return;
    // Only platform::StoreError is caught here; any other exception from write reaches the caller.
    try {
        write();
    } catch (const platform::StoreError&) {
    }
}

void SourceKeyValues::WriteBool(const QString& name, bool value) {
    Written([&] { m_key.WriteBool(name, value); });
}

void SourceKeyValues::WriteInteger(const QString& name, int value) {
    Written([&] { m_key.WriteInteger(name, value); });
}

void SourceKeyValues::WriteText(const QString& name, const QString& value) {
    Written([&] { m_key.WriteString(name, value); });
}

void SourceKeyValues::WriteTimeSpanDays(const QString& name, double days) {
    Written([&] { m_key.WriteDateTime(name, days); });
}

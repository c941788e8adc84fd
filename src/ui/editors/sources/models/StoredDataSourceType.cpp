/*
 * Reads a source's type without creating its key, because OpenKey is passed false. It answers
 * nullopt for a bad name, for a key that will not open or that throws, and for a value outside the
 * enum's first-to-last range.
 */
#include "StoredDataSourceType.h"

#include "SettingsDatabase.h"
#include "TSafeRegistry.h"

std::optional<DataSourceType> StoredDataSourceType(const QString& name) {
    if (!platform::IsKeyName(name)) return std::nullopt;
    TSafeRegistry key;
    try {
        if (!key.OpenKey(QStringLiteral("DataSources\\") + name, false)) return std::nullopt;
    } catch (const platform::StoreError&) {
        return std::nullopt;
    }
    const int type = key.IntegerOr(QStringLiteral("type"), -1);
    if (type < FacebookPhotosSource || type > TwitterTweetsSource) return std::nullopt;
    return DataSourceType(type);
}

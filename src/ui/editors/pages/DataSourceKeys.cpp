/*
 * Lists the subkey names under DataSources whose integer type value (0 when absent) is one of the
 * given types. A subkey that cannot be opened is skipped, and an unreadable DataSources key yields
 * an empty list.
 */
#include "DataSourceKeys.h"

#include "TSafeRegistry.h"

namespace {

const QString DataSourcesKey = QStringLiteral("DataSources");

}  // namespace

QStringList DataSourceKeysOfTypes(const QList<DataSourceType>& types) {
    QStringList keys;
    TSafeRegistry list;
    if (!list.OpenKey(DataSourcesKey, false)) return keys;
    for (const QString& name : list.GetKeyNames()) {
        TSafeRegistry source;
        if (!source.OpenKey(DataSourcesKey + QLatin1Char('\\') + name, false)) continue;
        if (types.contains(DataSourceType(source.IntegerOr(QStringLiteral("type"), 0))))
            keys << name;
    }
    return keys;
}

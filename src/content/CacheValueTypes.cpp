/*
 * Builds, once, a run-time table of the cache value types listed by ForEachCacheValueType. Each
 * entry pairs the type's name with converters between its .arr bytes and JSON.
 */
#include "CacheValueTypes.h"

#include "ArrEncoding.h"
#include "CacheFiles.h"
#include "RecordJson.h"

namespace {
template <CacheValue T>
CacheValueType Describe() {
    return {QLatin1String(CacheValueName<T>),
            [](QByteArrayView fileBytes, QJsonValue& json) {
                T value;
                if (!DecodeArr(fileBytes, QLatin1String(CacheValueName<T>), value)) return false;
                json = ToJson(value);
                return true;
            },
            [](const QString& path, const QJsonValue& json, QString& error) {
                T value;
                if (!FromJson(json, value, error)) return false;
                // A JSON error keeps FromJson's own message; only a failed write sets this one.
                if (SaveValue(path, value)) return true;
                error = QStringLiteral("cannot write %1").arg(path);
                return false;
            }};
}
}  // namespace

const QList<CacheValueType>& CacheValueTypes() {
    // The table is built on first use and kept for the program's whole run, so the pointers
    // FindCacheValueType returns stay valid.
    static const QList<CacheValueType> types = [] {
        QList<CacheValueType> all;
        ForEachCacheValueType([&all]<class T>() { all.append(Describe<T>()); });
        return all;
    }();
    return types;
}

const CacheValueType* FindCacheValueType(const QString& name) {
    // A linear search; the first entry with the name wins.
    for (const CacheValueType& type : CacheValueTypes())
        if (type.name == name) return &type;
    return nullptr;
}

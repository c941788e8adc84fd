// Fuzz target of the .arr reader. For every cache value type the input is read twice: as a whole
// file, and as the value behind a correct header of that type (so the fuzzer need not find the
// header before it reaches the records). The reader must refuse the bytes or accept exactly
// what the writer produces, and an accepted value must come back equal from its JSON form.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "ArrEncoding.h"
#include "CacheValueTypes.h"
#include "RecordJson.h"

namespace {
template <class T>
void ReadAndCheck(const QString& typeName, const QByteArray& file) {
    T value;
    if (!DecodeArr(file, typeName, value)) return;
    if (EncodeArr(typeName, value) != file) abort();
    T fromJson;
    QString error;
    if (!FromJson(ToJson(value), fromJson, error) || !(fromJson == value)) abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    ForEachCacheValueType([&input]<class T>() {
        const QString typeName = QLatin1String(CacheValueName<T>);
        ArrWriter header;
        header.WriteHeader(typeName);
        ReadAndCheck<T>(typeName, input);
        ReadAndCheck<T>(typeName, header.Bytes() + input);
    });
    // The way tools pick the type: by the name in the header.
    if (const CacheValueType* type = FindCacheValueType(ArrTypeName(input))) {
        QJsonValue json;
        type->decodeToJson(input, json);
    }
    return 0;
}

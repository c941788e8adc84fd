/*
 * Handles the three commands of the cache tool. DumpCacheFile reads a .arr file, finds its value
 * type by the name stored inside it, decodes it to JSON and prints it wrapped as a dump document.
 * WriteCacheFile goes the other way: it parses standard input, unwraps a dump document after
 * checking its type and version, and hands the value to the chosen type to save. PrintPictureName
 * prints the cached name of an address. Each command returns an exit status, and every failure
 * goes through Fail so it also prints one error line.
 */
#include "Commands.h"

#include "ArrEncoding.h"
#include "CacheFiles.h"
#include "PictureCache.h"
#include "RecordJson.h"
#include "ToolConsole.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace {

// What DumpCacheFile prints: an object with exactly these three members.
bool IsDumpDocument(const QJsonDocument& document) {
    // QJsonObject::keys() comes out in sorted order, so the list it is compared with must stay
    // alphabetical. For a document that is not an object, object() is empty, and the isObject test
    // rejects it anyway.
    const QStringList keys = document.object().keys();
    return document.isObject() &&
           keys == QStringList{QStringLiteral("type"), QStringLiteral("value"),
                               QStringLiteral("version")};
}

}  // namespace

int DumpCacheFile(const QString& path) {
    const std::optional<QByteArray> bytes = ReadWholeFile(path);
    if (!bytes) return Fail(QStringLiteral("cannot read %1").arg(path));
    // An empty name means the bytes carry no recognisable type header.
    const QString typeName = ArrTypeName(*bytes);
    if (typeName.isEmpty()) return Fail(QStringLiteral("%1 is not a cache file").arg(path));
    const CacheValueType* type = FindCacheValueType(typeName);
    if (!type) return Fail(QStringLiteral("%1 holds the unknown type \"%2\"").arg(path, typeName));
    QJsonValue value;
    // Decoding fails when the bytes are not a complete file of this type, for example when the
    // file was cut short.
    if (!type->decodeToJson(*bytes, value))
        return Fail(
            QStringLiteral("%1 is damaged: not a whole %2 file of version 1").arg(path, typeName));
    const QJsonObject document{{QStringLiteral("type"), typeName},
                               {QStringLiteral("version"), 1},
                               {QStringLiteral("value"), value}};
    PrintOutBytes(ToJsonText(QJsonDocument(document)));
    return ExitDone;
}

int WriteCacheFile(const QString& path, const CacheValueType& type) {
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return Fail(QStringLiteral("cannot read standard input"));
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(input.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return Fail(QStringLiteral("standard input is not JSON: %1 at byte %2")
                        .arg(parseError.errorString())
                        .arg(parseError.offset));
    // The whole document is taken as the bare value unless the check below finds a dump wrapper.
    QJsonValue value = document.isObject() ? QJsonValue(document.object()) : document.array();
    // Any object with exactly the members type, value and version is always read as a dump, never
    // as a bare value.
    if (IsDumpDocument(document)) {
        const QJsonObject object = document.object();
        if (object.value(QStringLiteral("type")) != type.name)
            return Fail(
                QStringLiteral("the input holds type %1, not %2")
                    .arg(object.value(QStringLiteral("type")).toVariant().toString(), type.name));
        if (object.value(QStringLiteral("version")) != 1)
            return Fail(QStringLiteral("the input is not of version 1"));
        value = object.value(QStringLiteral("value"));
    }
    QString error;
    // saveFromJson fills error with its own message when it refuses the value or cannot write the
    // file.
    if (!type.saveFromJson(path, value, error)) return Fail(error);
    return ExitDone;
}

int PrintPictureName(const QString& address) {
    PrintOut(MD5Name(address) + QLatin1Char('\n'));
    return ExitDone;
}

// tilevista-cache: shows and writes the .arr cache files as JSON, and names cached pictures.
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <cstdio>

#include "ArrEncoding.h"
#include "CacheFiles.h"
#include "CacheValueTypes.h"
#include "PictureCache.h"
#include "RecordJson.h"

namespace {
constexpr int BadFile = 1;
constexpr int BadArguments = 2;

void print(FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

int fail(const QString& message) {
    print(stderr, QStringLiteral("tilevista-cache: %1\n").arg(message));
    return BadFile;
}

QString usage() {
    QStringList names;
    for (const CacheValueType& type : CacheValueTypes()) names.append(type.name);
    return QStringLiteral(
               "Usage:\n"
               "  tilevista-cache dump FILE\n"
               "      Prints the .arr cache file FILE as JSON:\n"
               "      {\"type\": NAME, \"value\": VALUE, \"version\": 1}\n"
               "  tilevista-cache write FILE --type NAME\n"
               "      Reads JSON from standard input and writes it as the .arr cache file FILE,\n"
               "      replacing it whole or not at all. The input is either what dump prints\n"
               "      (its type must be NAME) or the value alone.\n"
               "  tilevista-cache md5name ADDRESS\n"
               "      Prints the name under which the picture at ADDRESS is cached.\n"
               "  tilevista-cache --help\n"
               "\n"
               "Types: %1\n"
               "Exit status: 0 done, 1 a file or the input could not be read or written,\n"
               "2 the arguments were wrong.\n")
        .arg(names.join(QStringLiteral(", ")));
}

int badArguments(const QString& problem) {
    print(stderr, QStringLiteral("tilevista-cache: %1\n\n").arg(problem) + usage());
    return BadArguments;
}

int dump(const QString& path) {
    const std::optional<QByteArray> bytes = ReadWholeFile(path);
    if (!bytes) return fail(QStringLiteral("cannot read %1").arg(path));
    const QString typeName = ArrTypeName(*bytes);
    if (typeName.isEmpty()) return fail(QStringLiteral("%1 is not a cache file").arg(path));
    const CacheValueType* type = FindCacheValueType(typeName);
    if (!type) return fail(QStringLiteral("%1 holds the unknown type \"%2\"").arg(path, typeName));
    QJsonValue value;
    if (!type->decodeToJson(*bytes, value))
        return fail(
            QStringLiteral("%1 is damaged: not a whole %2 file of version 1").arg(path, typeName));
    const QJsonObject document{{QStringLiteral("type"), typeName},
                               {QStringLiteral("version"), 1},
                               {QStringLiteral("value"), value}};
    const QByteArray text = ToJsonText(QJsonDocument(document));
    fwrite(text.constData(), 1, size_t(text.size()), stdout);
    return 0;
}

// What dump prints: an object with exactly these three members.
bool isDumpDocument(const QJsonDocument& document) {
    const QStringList keys = document.object().keys();
    return document.isObject() &&
           keys == QStringList{QStringLiteral("type"), QStringLiteral("value"),
                               QStringLiteral("version")};
}

int write(const QString& path, const CacheValueType& type) {
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read standard input"));
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(input.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return fail(QStringLiteral("standard input is not JSON: %1 at byte %2")
                        .arg(parseError.errorString())
                        .arg(parseError.offset));
    QJsonValue value = document.isObject() ? QJsonValue(document.object()) : document.array();
    if (isDumpDocument(document)) {
        const QJsonObject object = document.object();
        if (object.value(QStringLiteral("type")) != type.name)
            return fail(
                QStringLiteral("the input holds type %1, not %2")
                    .arg(object.value(QStringLiteral("type")).toVariant().toString(), type.name));
        if (object.value(QStringLiteral("version")) != 1)
            return fail(QStringLiteral("the input is not of version 1"));
        value = object.value(QStringLiteral("value"));
    }
    QString error;
    if (!type.saveFromJson(path, value, error)) return fail(error);
    return 0;
}

int md5name(const QString& address) {
    print(stdout, MD5Name(address) + QLatin1Char('\n'));
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    const QString command = arguments.value(0);
    if (arguments == QStringList{QStringLiteral("--help")} ||
        arguments == QStringList{QStringLiteral("-h")}) {
        print(stdout, usage());
        return 0;
    }
    if (command == QLatin1String("dump") && arguments.size() == 2) return dump(arguments[1]);
    if (command == QLatin1String("md5name") && arguments.size() == 2) return md5name(arguments[1]);
    if (command == QLatin1String("write") && arguments.size() == 4 &&
        arguments[2] == QLatin1String("--type")) {
        const CacheValueType* type = FindCacheValueType(arguments[3]);
        if (!type) return badArguments(QStringLiteral("unknown type \"%1\"").arg(arguments[3]));
        return write(arguments[1], *type);
    }
    if (arguments.isEmpty()) return badArguments(QStringLiteral("no command given"));
    return badArguments(QStringLiteral("wrong arguments for \"%1\"").arg(command));
}

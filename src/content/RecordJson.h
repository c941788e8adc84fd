#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "RecordFields.h"

// The JSON form of records, for people and tools: an object per record keyed by the field
// names, lists as arrays, times as numbers, id64 values as decimal texts (a JSON number would
// lose bits beyond 2^53), counts and byte values as integral numbers, flags as true or false.
// Reading is strict: every field must be there with its kind and nothing else may be.

QJsonValue ToJson(const QString& text);
QJsonValue ToJson(double time);
QJsonValue ToJson(qint64 id);
QJsonValue ToJson(qint32 count);
QJsonValue ToJson(qint16 shortCount);
QJsonValue ToJson(quint8 byte);
QJsonValue ToJson(bool flag);
template <Record R>
QJsonValue ToJson(const R& record);
template <class Element>
QJsonValue ToJson(const QList<Element>& list);

template <Record R>
QJsonValue ToJson(const R& record) {
    QJsonObject object;
    auto insert = [&object](const char* name, const auto& field) {
        object.insert(QLatin1String(name), ToJson(field));
    };
    R::VisitFields(record, insert);
    return object;
}

template <class Element>
QJsonValue ToJson(const QList<Element>& list) {
    QJsonArray array;
    for (const Element& element : list) array.append(ToJson(element));
    return array;
}

// The indented JSON text of a document. Qt's JSON reader drops a U+FEFF at the start of a
// string, so every U+FEFF is written as the escape \ufeff, which it keeps.
QByteArray ToJsonText(const QJsonDocument& document);

// Where a JSON value does not fit: the path below the value read (".images[2].width") and
// what is wrong there.
struct JsonMismatch {
    QString path;
    QString problem;
};
using JsonReadResult = std::optional<JsonMismatch>;

JsonReadResult ReadJson(const QJsonValue& json, QString& text);
JsonReadResult ReadJson(const QJsonValue& json, double& time);
JsonReadResult ReadJson(const QJsonValue& json, qint64& id);
JsonReadResult ReadJson(const QJsonValue& json, qint32& count);
JsonReadResult ReadJson(const QJsonValue& json, qint16& shortCount);
JsonReadResult ReadJson(const QJsonValue& json, quint8& byte);
JsonReadResult ReadJson(const QJsonValue& json, bool& flag);
template <Record R>
JsonReadResult ReadJson(const QJsonValue& json, R& record);
template <class Element>
JsonReadResult ReadJson(const QJsonValue& json, QList<Element>& list);

// What a JSON value is, for messages: a number or flag itself, "a text", "null" and so on.
QString JsonKindName(const QJsonValue& json);

template <Record R>
JsonReadResult ReadJson(const QJsonValue& json, R& record) {
    if (!json.isObject())
        return JsonMismatch{{}, "expected an object, found " + JsonKindName(json)};
    const QJsonObject object = json.toObject();
    JsonReadResult mismatch;
    QStringList known;
    auto read = [&](const char* name, auto& field) {
        const QString key = QLatin1String(name);
        known.append(key);
        if (mismatch) return;
        const auto member = object.constFind(key);
        if (member == object.constEnd())
            mismatch = JsonMismatch{"." + key, QStringLiteral("is missing")};
        else if ((mismatch = ReadJson(*member, field)))
            mismatch->path.prepend("." + key);
    };
    R::VisitFields(record, read);
    if (mismatch) return mismatch;
    for (const QString& key : object.keys())
        if (!known.contains(key))
            return JsonMismatch{"." + key, QStringLiteral("is not a field here")};
    return std::nullopt;
}

template <class Element>
JsonReadResult ReadJson(const QJsonValue& json, QList<Element>& list) {
    if (!json.isArray()) return JsonMismatch{{}, "expected an array, found " + JsonKindName(json)};
    const QJsonArray array = json.toArray();
    list.clear();
    list.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        Element element{};
        if (JsonReadResult mismatch = ReadJson(array.at(i), element)) {
            mismatch->path.prepend(QStringLiteral("[%1]").arg(i));
            return mismatch;
        }
        list.append(std::move(element));
    }
    return std::nullopt;
}

// Reads the JSON form of a value. False, with a message naming the field (such as
// "value[2].images[0].width: expected an integer from -2147483648 to 2147483647, found 1.5")
// and value untouched, when the JSON does not fit.
template <class T>
bool FromJson(const QJsonValue& json, T& value, QString& error) {
    T read{};
    if (const JsonReadResult mismatch = ReadJson(json, read)) {
        error = QStringLiteral("value") + mismatch->path + QStringLiteral(": ") + mismatch->problem;
        return false;
    }
    value = std::move(read);
    return true;
}

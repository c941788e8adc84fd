/*
 * Converts record fields to and from JSON values and names whatever does not fit. Integral readers
 * share one range check, and every reader returns std::nullopt on success or a JsonMismatch with
 * an empty path, which the record and list readers above extend. JsonKindName words the found
 * value for those messages.
 */
#include "RecordJson.h"

#include <cmath>
#include <limits>

namespace {
template <class Integer>
JsonReadResult ReadIntegralNumber(const QJsonValue& json, Integer& value) {
    // The bounds of 8-, 16- and 32-bit integers convert to double exactly, so the comparisons
    // below are exact.
    constexpr double low = std::numeric_limits<Integer>::min();
    constexpr double high = std::numeric_limits<Integer>::max();
    const double number = json.toDouble();
    if (!json.isDouble() || number != std::trunc(number) || number < low || number > high)
        return JsonMismatch{{},
                            QStringLiteral("expected an integer from %1 to %2, found %3")
                                .arg(qint64(low))
                                .arg(qint64(high))
                                .arg(JsonKindName(json))};
    // The number is already whole and within range here, so the conversion keeps its value.
    value = Integer(number);
    return std::nullopt;
}
}  // namespace

QJsonValue ToJson(const QString& text) {
    return text;
}
QJsonValue ToJson(double time) {
    return time;
}
QJsonValue ToJson(qint64 id) {
    // Decimal text keeps all 64 bits, where a JSON number would round them.
    return QString::number(id);
}
QJsonValue ToJson(qint32 count) {
    return count;
}
QJsonValue ToJson(qint16 shortCount) {
    return shortCount;
}
QJsonValue ToJson(quint8 byte) {
    return byte;
}
QJsonValue ToJson(bool flag) {
    return flag;
}

QByteArray ToJsonText(const QJsonDocument& document) {
    // Outside strings JSON text holds only ASCII, so this only touches characters in strings.
    return document.toJson(QJsonDocument::Indented).replace("\xEF\xBB\xBF", "\\ufeff");
}

QString JsonKindName(const QJsonValue& json) {
    switch (json.type()) {
        case QJsonValue::Null:
            return QStringLiteral("null");
        case QJsonValue::Bool:
            return json.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        case QJsonValue::Double:
            // Seventeen significant digits show the double exactly, so 0.1 prints as
            // 0.10000000000000001.
            return QString::number(json.toDouble(), 'g', 17);
        case QJsonValue::String:
            return QStringLiteral("a text");
        case QJsonValue::Array:
            return QStringLiteral("an array");
        case QJsonValue::Object:
            return QStringLiteral("an object");
        // Undefined is what a lookup of an absent key yields, worded as "nothing".
        case QJsonValue::Undefined:
            break;
    }
    return QStringLiteral("nothing");
}

JsonReadResult ReadJson(const QJsonValue& json, QString& text) {
    if (!json.isString()) return JsonMismatch{{}, "expected a text, found " + JsonKindName(json)};
    text = json.toString();
    return std::nullopt;
}

JsonReadResult ReadJson(const QJsonValue& json, double& time) {
    // The JSON reader turns numbers beyond the double range into infinities.
    if (!json.isDouble() || !std::isfinite(json.toDouble()))
        return JsonMismatch{{}, "expected a time in days (a number), found " + JsonKindName(json)};
    time = json.toDouble();
    return std::nullopt;
}

JsonReadResult ReadJson(const QJsonValue& json, qint64& id) {
    bool ok = false;
    // A non-string gives an empty text, which fails to convert, and a text beyond the 64-bit range
    // also leaves ok false.
    const qint64 number = json.toString().toLongLong(&ok);
    if (!json.isString() || !ok)
        return JsonMismatch{
            {},
            "expected a 64-bit id as a decimal text, found " +
                (json.isString() ? '"' + json.toString() + '"' : JsonKindName(json))};
    id = number;
    return std::nullopt;
}

JsonReadResult ReadJson(const QJsonValue& json, qint32& count) {
    return ReadIntegralNumber(json, count);
}

JsonReadResult ReadJson(const QJsonValue& json, qint16& shortCount) {
    return ReadIntegralNumber(json, shortCount);
}

JsonReadResult ReadJson(const QJsonValue& json, quint8& byte) {
    return ReadIntegralNumber(json, byte);
}

JsonReadResult ReadJson(const QJsonValue& json, bool& flag) {
    // Numbers are not taken as flags: 0 or 1 fails here.
    if (!json.isBool())
        return JsonMismatch{{}, "expected true or false, found " + JsonKindName(json)};
    flag = json.toBool();
    return std::nullopt;
}

// libFuzzer target of the XML-to-JSON conversion that reads note exports: any bytes are refused
// with a reason or give one element object, and note bodies go through the HTML parser as the
// note source does.
#include "xml/HtmlParser.h"
#include "xml/XmlToJson.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QString error;
    const std::optional<QJsonDocument> doc = platform::XmlToJson(
        QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), error);
    if (!doc) {
        if (error.isEmpty()) abort();
        return 0;
    }
    const QJsonObject root = doc->object();
    if (!root.value("#name").isString() || !root.value("#children").isArray()) abort();
    for (const QJsonValue note : root.value("#children").toArray()) {
        for (const QJsonValue element : note.toObject().value("#children").toArray()) {
            const QJsonArray children = element.toObject().value("#children").toArray();
            if (!children.isEmpty()) (void)platform::HtmlParser::Parse(children.first().toString());
        }
    }
    return 0;
}

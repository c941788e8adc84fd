/*
 * Converts an XML document to JSON with the pull reader: each element becomes an object holding
 * "#name" and a "#children" array of child objects and text strings in document order. A stack of
 * OpenElement holds the elements not yet ended; text gathers in pendingText and is flushed as one
 * string when a child starts or the element ends, so adjacent text, CDATA and entity pieces join.
 * Nesting deeper than kMaxDepth fails.
 */
#include "XmlToJson.h"

#include "LibXml.h"

#include <QJsonArray>
#include <QJsonObject>

#include <vector>

namespace platform {

using namespace xml_detail;

namespace {

struct OpenElement {
    QString name;
    QJsonArray children;
    QString pendingText;
};

void FlushText(OpenElement& element) {
    // Whitespace-only text is dropped; text with content is kept untrimmed.
    if (!element.pendingText.trimmed().isEmpty()) element.children.append(element.pendingText);
    element.pendingText.clear();
}

QJsonObject Close(OpenElement& element) {
    FlushText(element);
    return QJsonObject{{QStringLiteral("#name"), element.name},
                       {QStringLiteral("#children"), element.children}};
}

}  // namespace

std::optional<QJsonDocument> XmlToJson(const QByteArray& bytes, QString& error) {
    error.clear();
    ReaderPtr reader = OpenReader(bytes, error);
    if (!reader) return std::nullopt;
    xmlTextReaderPtr r = reader.get();
    // The open elements, outermost first: a stack instead of recursion.
    std::vector<OpenElement> open;
    std::optional<QJsonObject> root;
    int result = 0;
    while ((result = xmlTextReaderRead(r)) == 1) {
        const int type = xmlTextReaderNodeType(r);
        if (type == XML_READER_TYPE_ELEMENT) {
            // With 128 elements open, a 129th start fails the whole conversion.
            if (open.size() >= size_t(kMaxDepth)) {
                error = QStringLiteral("document nested too deep");
                return std::nullopt;
            }
            if (!open.empty()) FlushText(open.back());
            open.push_back({ToQString(xmlTextReaderConstName(r)), {}, {}});
            // An empty element such as <br/> gets no end event, so it falls through and closes at
            // once.
            if (xmlTextReaderIsEmptyElement(r) != 1) continue;
        } else if (type != XML_READER_TYPE_END_ELEMENT) {
            // Comments and whitespace outside the root element are ignored.
            if (open.empty()) continue;
            if (type == XML_READER_TYPE_TEXT || type == XML_READER_TYPE_CDATA ||
                type == XML_READER_TYPE_WHITESPACE ||
                type == XML_READER_TYPE_SIGNIFICANT_WHITESPACE) {
                open.back().pendingText += ToQString(xmlTextReaderConstValue(r));
            } else if (type == XML_READER_TYPE_ENTITY_REFERENCE) {
                // Entity references stay as written ("&name;"), since the reader options do no
                // substitution.
                open.back().pendingText +=
                    QLatin1Char('&') + ToQString(xmlTextReaderConstName(r)) + QLatin1Char(';');
            }
            continue;
        }
        // An element ends (an empty element ends where it starts).
        if (open.empty()) continue;
        QJsonObject element = Close(open.back());
        open.pop_back();
        if (open.empty())
            root = std::move(element);
        else
            open.back().children.append(element);
    }
    // A read error gives -1; a document that never closes a root element is refused too.
    if (result != 0 || !root) {
        if (error.isEmpty()) error = QStringLiteral("malformed document");
        return std::nullopt;
    }
    return QJsonDocument(*root);
}

}  // namespace platform

/*
 * Turns HTML text into a flat, document-order list of tags and text nodes, plus img sources, a
 * hrefs and meta attribute maps, using libxml2's forgiving HTML parser. Parse encodes the text as
 * UTF-8, has libxml2 build a tree, then walks it without recursion and hands each element to
 * AddElement, which records the tag and the attribute its kind needs. The tree belongs to a
 * unique_ptr with DocDeleter and is freed when Parse returns.
 */
#include "HtmlParser.h"

#include "LibXml.h"

#include <QByteArray>

#include <libxml/HTMLparser.h>

#include <climits>
#include <memory>

namespace platform {

using namespace xml_detail;

namespace {

struct DocDeleter {
    void operator()(htmlDocPtr doc) const { xmlFreeDoc(doc); }
};

// NOIMPLIED stops the parser from adding html and body elements the text never wrote, so nodes
// lists only written tags.
constexpr int kHtmlOptions = HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR |
                             HTML_PARSE_NOWARNING | HTML_PARSE_NOIMPLIED;

// xmlGetNoNsProp returns a copy the caller frees; a missing attribute gives null and so an empty
// QString, which keeps one list entry per tag.
QString Attribute(xmlNodePtr node, const xmlChar* name) {
    xmlChar* value = xmlGetNoNsProp(node, name);
    QString text = ToQString(value);
    xmlFree(value);
    return text;
}

bool IsRawTextElement(const QString& name) {
    return name == QLatin1String("script") || name == QLatin1String("style");
}

void AddElement(xmlNodePtr node, HtmlParseResult& result) {
    const QString name = ToQString(node->name).toLower();
    result.nodes.append({false, name, QString()});
    if (name == QLatin1String("img")) {
        result.imageSources.append(Attribute(node, BAD_CAST "src"));
    } else if (name == QLatin1String("a")) {
        result.linkTargets.append(Attribute(node, BAD_CAST "href"));
    } else if (name == QLatin1String("meta")) {
        QMap<QString, QString> attributes;
        // Keys compare in lower case, so with "Name" and "name" on one tag the first one written
        // wins.
        for (xmlAttrPtr attribute = node->properties; attribute; attribute = attribute->next) {
            const QString key = ToQString(attribute->name).toLower();
            if (!attributes.contains(key)) attributes.insert(key, Attribute(node, attribute->name));
        }
        result.metas.append(attributes);
    }
}

}  // namespace

HtmlParseResult HtmlParser::Parse(const QString& html, Mode mode) {
    HtmlParseResult result;
    const QByteArray bytes = html.toUtf8();
    // libxml2 takes the length as an int, so larger input cannot be passed; empty input gives an
    // empty result.
    if (bytes.isEmpty() || bytes.size() > INT_MAX) return result;
    InitLibXml();
    std::unique_ptr<xmlDoc, DocDeleter> doc(
        htmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, "UTF-8", kHtmlOptions));
    if (!doc) return result;
    // A walk over the tree without recursion, so no nesting can exhaust the stack.
    xmlNodePtr node = doc->children;
    while (node != nullptr) {
        bool descend = false;
        if (node->type == XML_ELEMENT_NODE) {
            AddElement(node, result);
            // Script and style children are never visited, so their contents never become text
            // nodes.
            descend = !IsRawTextElement(ToQString(node->name).toLower());
        } else if (node->type == XML_TEXT_NODE && mode == Mode::AllContent) {
            result.nodes.append({true, QString(), ToQString(node->content)});
        }
        if (descend && node->children != nullptr) {
            node = node->children;
            continue;
        }
        // With no next sibling, climb until an ancestor has one; reaching the document node ends
        // the walk. Example: the last text of the last p in body climbs to p, body, html, then the
        // document, and stops.
        while (node != nullptr && node->next == nullptr) {
            node = node->parent;
            if (node == reinterpret_cast<xmlNodePtr>(doc.get())) node = nullptr;
        }
        if (node != nullptr) node = node->next;
    }
    return result;
}

}  // namespace platform

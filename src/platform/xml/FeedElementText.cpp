/*
 * Turns an element's content back into text by walking libxml2's node tree recursively. Text
 * directly under the element is copied unescaped, while text inside a nested element is escaped
 * again so the output stays valid markup. Elements become start tags with their attributes, and an
 * end tag follows when they have children. Entity references come back as &name;, and comments and
 * other node types are dropped. Once nesting goes past the depth budget, the walk stops with false
 * and leaves the text partly built.
 */
#include "FeedElementText.h"

#include "LibXml.h"

#include <cstring>

namespace platform::xml_detail {

namespace {

constexpr const char* XhtmlNamespace = "http://www.w3.org/1999/xhtml";

// toHtmlEscaped turns &, <, > and " into entities. Outside attributes the quote is put back, so
// a<"b becomes a&lt;&quot;b in an attribute but a&lt;"b as text.
QString Escaped(const QString& text, bool attribute) {
    QString out = text.toHtmlEscaped();
    return attribute ? out : out.replace(QLatin1String("&quot;"), QLatin1String("\""));
}

// XHTML elements lose their prefix, so xhtml:p is written as p. Any other element keeps the name
// QualifiedName gives it.
QString MarkupName(xmlNodePtr element) {
    if (element->ns != nullptr &&
        std::strcmp(reinterpret_cast<const char*>(element->ns->href), XhtmlNamespace) == 0)
        return ToQString(element->name);
    return QualifiedName(element);
}

QString AttributeName(xmlAttrPtr attribute) {
    const QString local = ToQString(attribute->name);
    if (attribute->ns == nullptr || attribute->ns->prefix == nullptr) return local;
    return ToQString(attribute->ns->prefix) + QLatin1Char(':') + local;
}

void AppendStartTag(xmlNodePtr element, QString& text) {
    text += QLatin1Char('<') + MarkupName(element);
    for (xmlAttrPtr attribute = element->properties; attribute; attribute = attribute->next) {
        // The 1 asks libxml2 to replace entity references in the value with their content. The
        // string returned is owned here and freed after use.
        xmlChar* value = xmlNodeListGetString(element->doc, attribute->children, 1);
        text += QLatin1Char(' ') + AttributeName(attribute) + QLatin1String("=\"") +
                Escaped(ToQString(value), true) + QLatin1Char('"');
        xmlFree(value);
    }
    // A childless element is written as self-closing, and AppendChildren then writes no end tag
    // for it.
    text += element->children == nullptr ? QLatin1String("/>") : QLatin1String(">");
}

// Inside nested markup the text is markup text too, so it stays escaped.
bool AppendChildren(xmlNodePtr parent, QString& text, int depthLeft, bool nested) {
    // Each nested element costs one level. Example: with depthLeft 1, the content <a>x</a> is
    // read, but <a><b>x</b></a> fails because going into b asks for level -1.
    if (depthLeft < 0) return false;
    for (xmlNodePtr node = parent->children; node != nullptr; node = node->next) {
        switch (node->type) {
            case XML_ELEMENT_NODE:
                AppendStartTag(node, text);
                if (node->children != nullptr) {
                    if (!AppendChildren(node, text, depthLeft - 1, true)) return false;
                    text += QLatin1String("</") + MarkupName(node) + QLatin1Char('>');
                }
                break;
            case XML_TEXT_NODE:
            case XML_CDATA_SECTION_NODE: {
                const QString value = ToQString(node->content);
                text += nested ? Escaped(value, false) : value;
                break;
            }
            // Only references libxml2 left unexpanded appear as these nodes. They are written back
            // as references, without escaping.
            case XML_ENTITY_REF_NODE:
                text += QLatin1Char('&') + ToQString(node->name) + QLatin1Char(';');
                break;
            default:
                break;
        }
    }
    return true;
}

}  // namespace

bool AppendElementText(xmlNodePtr element, QString& text, int depthLeft) {
    return AppendChildren(element, text, depthLeft, false);
}

}  // namespace platform::xml_detail

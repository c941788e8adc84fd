#include "RecoveringXmlRead.h"

#include "LibXml.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>

#include <climits>

namespace platform::xml_detail {

namespace {

// Marks elements whose end tag the parser has read; a tree node's _private is the application's.
char ClosedMark;

constexpr int kRecoveringOptions =
    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_RECOVER;

struct ParserContextDeleter {
    void operator()(xmlParserCtxtPtr context) const { xmlFreeParserCtxt(context); }
};

void EndElementMarkingIt(void* context, const xmlChar* localName, const xmlChar* prefix,
                         const xmlChar* uri) {
    auto* parser = static_cast<xmlParserCtxtPtr>(context);
    xmlNodePtr node = parser->node;
    xmlSAX2EndElementNs(context, localName, prefix, uri);
    if (node != nullptr) node->_private = &ClosedMark;
}

void RecordFirstError(void* context, xmlErrorPtr error) {
    auto* parser = static_cast<xmlParserCtxtPtr>(context);
    auto* text = static_cast<QString*>(parser->_private);
    if (text == nullptr || !text->isEmpty() || error == nullptr || error->level < XML_ERR_ERROR)
        return;
    *text = QStringLiteral("line %1: %2")
                .arg(error->line)
                .arg(QString::fromUtf8(error->message ? error->message : "").trimmed());
}

RecoveredDocument ReadWith(const QByteArray& bytes, const QByteArray& address,
                           const QByteArray& encoding) {
    RecoveredDocument result;
    std::unique_ptr<xmlParserCtxt, ParserContextDeleter> parser(xmlNewParserCtxt());
    if (!parser || parser->sax == nullptr) {
        result.error = QStringLiteral("cannot read the document");
        return result;
    }
    parser->sax->endElementNs = EndElementMarkingIt;
    parser->sax->serror = RecordFirstError;
    parser->_private = &result.error;
    result.doc.reset(xmlCtxtReadMemory(parser.get(), bytes.constData(), int(bytes.size()),
                                       address.isEmpty() ? nullptr : address.constData(),
                                       encoding.isEmpty() ? nullptr : encoding.constData(),
                                       kRecoveringOptions));
    parser->_private = nullptr;
    result.repaired = result.doc && parser->wellFormed == 0;
    if (!result.doc && result.error.isEmpty())
        result.error = QStringLiteral("cannot read the document");
    return result;
}

}  // namespace

RecoveredDocument ReadRecovering(const QByteArray& bytes, const QByteArray& address,
                                 const QByteArray& encoding) {
    InitLibXml();
    if (bytes.size() > INT_MAX) return {nullptr, false, QStringLiteral("document too large")};
    return ReadWith(bytes, address, encoding);
}

bool WasClosed(const RecoveredDocument& document, xmlNodePtr element) {
    return !document.repaired || element->_private == &ClosedMark;
}

}  // namespace platform::xml_detail

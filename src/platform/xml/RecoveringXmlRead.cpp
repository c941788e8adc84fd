/*
 * Reads a document into a libxml2 tree with recovery by wrapping libxml2's SAX2 tree builder: each
 * element start is counted against a cap and each element end marks its node. ReadWith installs
 * these callbacks and a ReadState on a fresh parser context, reads, then turns the state into a
 * RecoveredDocument. WasClosed later uses the marks to tell elements whose end tag was read from
 * those left open at a broken tail.
 */
#include "RecoveringXmlRead.h"

#include "LibXml.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>

#include <climits>

namespace platform::xml_detail {

namespace {

// Marks elements whose end tag the parser has read; a tree node's _private is the application's.
char ClosedMark;

// A tree costs a few hundred bytes an element: beyond this many a document of tiny elements would
// take far more memory than any feed needs (a large real feed holds some tens of thousands).
constexpr int kMaxElements = 250000;

// What the parser's callbacks keep while one document is read.
struct ReadState {
    QString error;
    int elements = 0;
    bool tooManyElements = false;
};

constexpr int kRecoveringOptions =
    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_RECOVER;

struct ParserContextDeleter {
    void operator()(xmlParserCtxtPtr context) const { xmlFreeParserCtxt(context); }
};

// Counting comes before the node is built, so element 250001 is never created: the parser stops
// there and ReadWith throws the partial tree away.
void StartElementCounting(void* context, const xmlChar* localName, const xmlChar* prefix,
                          const xmlChar* uri, int namespaceCount, const xmlChar** namespaces,
                          int attributeCount, int defaultedCount, const xmlChar** attributes) {
    auto* parser = static_cast<xmlParserCtxtPtr>(context);
    auto* state = static_cast<ReadState*>(parser->_private);
    if (++state->elements > kMaxElements) {
        state->tooManyElements = true;
        xmlStopParser(parser);
        return;
    }
    xmlSAX2StartElementNs(context, localName, prefix, uri, namespaceCount, namespaces,
                          attributeCount, defaultedCount, attributes);
}

void EndElementMarkingIt(void* context, const xmlChar* localName, const xmlChar* prefix,
                         const xmlChar* uri) {
    auto* parser = static_cast<xmlParserCtxtPtr>(context);
    // parser->node is the element being closed; it must be taken before xmlSAX2EndElementNs moves
    // the context to its parent. An element whose end callback never comes keeps no mark.
    xmlNodePtr node = parser->node;
    xmlSAX2EndElementNs(context, localName, prefix, uri);
    if (node != nullptr) node->_private = &ClosedMark;
}

void RecordFirstError(void* context, xmlErrorPtr error) {
    auto* parser = static_cast<xmlParserCtxtPtr>(context);
    QString& text = static_cast<ReadState*>(parser->_private)->error;
    // Recoverable errors are kept as well as fatal ones, since in recovery they are what leaves a
    // document repaired.
    if (!text.isEmpty() || error == nullptr || error->level < XML_ERR_ERROR) return;
    text = QStringLiteral("line %1: %2")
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
    ReadState state;
    parser->sax->startElementNs = StartElementCounting;
    parser->sax->endElementNs = EndElementMarkingIt;
    // The callbacks receive the parser context as their user data and reach ReadState through its
    // _private.
    parser->sax->serror = RecordFirstError;
    parser->_private = &state;
    result.doc.reset(xmlCtxtReadMemory(parser.get(), bytes.constData(), int(bytes.size()),
                                       address.isEmpty() ? nullptr : address.constData(),
                                       encoding.isEmpty() ? nullptr : encoding.constData(),
                                       kRecoveringOptions));
    // state lives only for this call, so the context's pointer to it is cleared as soon as reading
    // ends.
    parser->_private = nullptr;
    if (state.tooManyElements) {
        // Even a partly built tree is discarded once the cap is hit.
        result.doc.reset();
        result.error = QStringLiteral("document too large");
        return result;
    }
    result.error = state.error;
    // wellFormed is zero when the parser met errors and recovered.
    result.repaired = result.doc && parser->wellFormed == 0;
    // A missing tree with no recorded error still gets a message.
    if (!result.doc && result.error.isEmpty())
        result.error = QStringLiteral("cannot read the document");
    return result;
}

}  // namespace

RecoveredDocument ReadRecovering(const QByteArray& bytes, const QByteArray& address,
                                 const QByteArray& encoding) {
    InitLibXml();
    // libxml2 takes the length as an int.
    if (bytes.size() > INT_MAX) return {nullptr, false, QStringLiteral("document too large")};
    return ReadWith(bytes, address, encoding);
}

bool WasClosed(const RecoveredDocument& document, xmlNodePtr element) {
    // A well-formed document read every end tag, so its elements need no mark.
    return !document.repaired || element->_private == &ClosedMark;
}

}  // namespace platform::xml_detail

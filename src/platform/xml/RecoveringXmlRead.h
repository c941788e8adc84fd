#pragma once

#include <QByteArray>
#include <QString>

#include <libxml/tree.h>

#include <memory>

namespace platform::xml_detail {

struct XmlDocDeleter {
    void operator()(xmlDocPtr doc) const { xmlFreeDoc(doc); }
};
using XmlDocPtr = std::unique_ptr<xmlDoc, XmlDocDeleter>;

struct RecoveredDocument {
    XmlDocPtr doc;          // none when nothing could be read
    bool repaired = false;  // the bytes were not well-formed XML; the parser's recovery read them
    QString error;          // the first error, "line N: message"; empty when there was none
};

// Reads a whole document into a tree with the parser's recovery: no network, no DTD loading, no
// entity expansion, nothing printed. address (may be empty) is the document's own address,
// against which relative addresses resolve; encoding (may be empty) overrides the document's
// declaration, and one the parser has no converter for is ignored. A document of more elements
// than any feed holds fails as "document too large" before its tree grows further.
RecoveredDocument ReadRecovering(const QByteArray& bytes, const QByteArray& address,
                                 const QByteArray& encoding);

// In a repaired document, whether the element's end tag was read (an element cut off by a broken
// tail was not); always true in a well-formed one.
bool WasClosed(const RecoveredDocument& document, xmlNodePtr element);

}  // namespace platform::xml_detail

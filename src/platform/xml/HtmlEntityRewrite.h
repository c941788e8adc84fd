#pragma once

#include <QByteArray>

namespace platform::xml_detail {

struct ReadableEntities {
    QByteArray document;
    bool repairedAmpersands = false;  // it held ampersands that start no reference
};

// The document with every reference to an HTML named entity that XML does not know ("&nbsp;",
// "&eacute;") written as the numeric reference of its character, as feeds mean them. The five
// XML entities, entities the document declares itself, and references inside comments and CDATA
// sections stay as written. Bytes of an encoding that is not ASCII-compatible (UTF-16, UTF-32)
// are returned unchanged. An ampersand that starts no reference at all ("AT&T") is written
// "&amp;", as it was meant. No copy is made when nothing needs rewriting.
ReadableEntities WithReadableEntities(const QByteArray& document);

}  // namespace platform::xml_detail

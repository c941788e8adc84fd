#pragma once

#include <QString>

#include <libxml/tree.h>

namespace platform::xml_detail {

// The element's content as text: its text and CDATA pieces as they are, nested elements as
// markup (XHTML ones by their plain names, so the HTML parser knows them) with their text
// escaped, and entity references as "&name;". False when the markup nests deeper than depthLeft.
bool AppendElementText(xmlNodePtr element, QString& text, int depthLeft);

}  // namespace platform::xml_detail

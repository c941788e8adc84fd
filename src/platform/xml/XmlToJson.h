#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QString>

#include <optional>

namespace platform {

// Converts an XML document (an ENEX export) to JSON: every element becomes
// {"#name": name, "#children": [...]} whose children are the child elements and the text
// pieces as strings, in document order. Adjacent text and CDATA pieces join into one string,
// and a piece of white space alone (the indentation between elements) is left out. Attributes
// are left out. A reference to an entity of the document's own DTD stays "&name;": such
// entities are never expanded or fetched. A document that is not well-formed, or is nested
// deeper than any real export, gives nothing and a reason in error.
std::optional<QJsonDocument> XmlToJson(const QByteArray& bytes, QString& error);

}  // namespace platform

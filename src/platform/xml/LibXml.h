#pragma once

#include <QByteArray>
#include <QString>

#include <libxml/xmlreader.h>

#include <memory>

// Private to the xml folder: the libxml2 set-up every reader here shares.
namespace platform::xml_detail {

// Deeper documents are refused: nothing real nests this far, and a bound keeps every walk flat.
constexpr int kMaxDepth = 128;

// Sets libxml2's global state up once; safe from any thread.
void InitLibXml();

// The reader options: no network, no entity substitution, no DTD loading, nothing printed.
constexpr int kReaderOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

struct ReaderDeleter {
    void operator()(xmlTextReaderPtr reader) const { xmlFreeTextReader(reader); }
};
using ReaderPtr = std::unique_ptr<xmlTextReader, ReaderDeleter>;

// A reader over bytes (which must outlive it) that records the first error into error.
ReaderPtr OpenReader(const QByteArray& bytes, QString& error);

QString ToQString(const xmlChar* text);

// An element's name as written, with its prefix ("dc:creator").
QString QualifiedName(xmlNodePtr element);

}  // namespace platform::xml_detail

/*
 * Holds the libxml2 set-up the xml readers share: initialisation that keeps libxml2 from printing,
 * a pull reader over memory that keeps its first fatal error, and conversions from libxml2 strings
 * and names to QString. OpenReader calls InitLibXml itself.
 */
#include "LibXml.h"

#include <libxml/parser.h>

#include <climits>
#include <mutex>

namespace platform::xml_detail {

namespace {
void RecordFirstError(void* target, xmlErrorPtr error) {
    auto* text = static_cast<QString*>(target);
    // Only the first fatal error is kept; warnings, recoverable errors and the follow-on errors of
    // a failure are dropped.
    if (!text->isEmpty() || error == nullptr || error->level < XML_ERR_FATAL) return;
    *text = QStringLiteral("line %1: %2")
                .arg(error->line)
                .arg(QString::fromUtf8(error->message ? error->message : "").trimmed());
}

void IgnoreGenericError(void*, const char*, ...) {}
void IgnoreStructuredError(void*, xmlErrorPtr) {}
}  // namespace

void InitLibXml() {
    static std::once_flag once;
    // Parser initialisation and the default handlers for threads created later run once per
    // process, whichever thread calls first.
    std::call_once(once, [] {
        xmlInitParser();
        xmlThrDefSetGenericErrorFunc(nullptr, IgnoreGenericError);
        xmlThrDefSetStructuredErrorFunc(nullptr, IgnoreStructuredError);
    });
    // The handlers are per thread, and a thread may have met libxml2 before the defaults were set:
    // errors without a parser of their own (encoding conversions) would print on standard error.
    thread_local bool silenced = false;
    if (!silenced) {
        xmlSetGenericErrorFunc(nullptr, IgnoreGenericError);
        xmlSetStructuredErrorFunc(nullptr, IgnoreStructuredError);
        silenced = true;
    }
}

ReaderPtr OpenReader(const QByteArray& bytes, QString& error) {
    InitLibXml();
    // libxml2 takes the length as an int.
    if (bytes.size() > INT_MAX) {
        error = QStringLiteral("document too large");
        return nullptr;
    }
    ReaderPtr reader(
        xmlReaderForMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr, kReaderOptions));
    if (!reader) {
        error = QStringLiteral("cannot read the document");
        return nullptr;
    }
    // The handler writes through a pointer to the caller's error, so that string must outlive the
    // reader.
    xmlTextReaderSetStructuredErrorHandler(reader.get(), RecordFirstError, &error);
    return reader;
}

QString ToQString(const xmlChar* text) {
    // A null pointer gives a null QString, not an error.
    return text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QString();
}

QString QualifiedName(xmlNodePtr element) {
    const QString local = ToQString(element->name);
    if (element->ns == nullptr || element->ns->prefix == nullptr) return local;
    return ToQString(element->ns->prefix) + QLatin1Char(':') + local;
}

}  // namespace platform::xml_detail

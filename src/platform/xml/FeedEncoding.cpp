/*
 * Picks the encoding that should override the XML parser's own detection. It checks first for a
 * byte-order mark, then for the encoding the XML declaration names, then for the HTTP charset.
 * Only labels meaning Latin-1 or ASCII are changed to windows-1252. Any other declared label gives
 * empty, and any other HTTP charset is returned trimmed, as given.
 */
#include "FeedEncoding.h"

#include <QByteArrayView>

namespace platform::xml_detail {

namespace {

bool HasByteOrderMark(QByteArrayView document) {
    return document.startsWith("\xEF\xBB\xBF") || document.startsWith("\xFE\xFF") ||
           document.startsWith("\xFF\xFE");
}

// The value of encoding="..." in the XML declaration; empty without one.
QByteArray DeclaredEncoding(QByteArrayView document) {
    // A declaration counts only when it starts at the very first byte, so leading whitespace means
    // none is found.
    if (!document.startsWith("<?xml")) return {};
    const qsizetype end = document.indexOf("?>");
    // Without a closing ?>, the search for "encoding" runs over the whole document.
    const QByteArrayView declaration = document.first(end < 0 ? document.size() : end);
    const qsizetype name = declaration.indexOf("encoding");
    if (name < 0) return {};
    // Skips the eight letters of "encoding", then any spaces and '=' in any order. Example:
    // encoding = 'latin1' gives latin1, the text between the matching quotes.
    qsizetype at = name + 8;
    while (at < declaration.size() && (declaration[at] == ' ' || declaration[at] == '=')) ++at;
    if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\'')) return {};
    const qsizetype close = declaration.indexOf(declaration[at], at + 1);
    if (close < 0) return {};
    return declaration.sliced(at + 1, close - at - 1).toByteArray().trimmed();
}

bool MeansWindows1252(const QByteArray& label) {
    // The label is lowered first, so ISO-8859-1 and Latin1 both match. Spellings not in this list
    // do not.
    const QByteArray lower = label.toLower();
    return lower == "iso-8859-1" || lower == "iso8859-1" || lower == "iso_8859-1" ||
           lower == "latin1" || lower == "latin-1" || lower == "l1" || lower == "us-ascii" ||
           lower == "ascii" || lower == "windows-1252" || lower == "cp1252";
}

}  // namespace

QByteArray FeedEncoding(const QByteArray& document, const QByteArray& httpCharset) {
    if (HasByteOrderMark(document)) return {};
    const QByteArray declared = DeclaredEncoding(document);
    // A declared label wins even over the HTTP charset. A label that is not Latin-1 or ASCII gives
    // empty, so the parser follows the declaration itself.
    if (!declared.isEmpty()) return MeansWindows1252(declared) ? "windows-1252" : QByteArray();
    const QByteArray charset = httpCharset.trimmed();
    if (charset.isEmpty()) return {};
    // Example: an HTTP charset " ISO-8859-1 " gives windows-1252, while "utf-8" is passed on
    // unchanged.
    return MeansWindows1252(charset) ? QByteArray("windows-1252") : charset;
}

}  // namespace platform::xml_detail

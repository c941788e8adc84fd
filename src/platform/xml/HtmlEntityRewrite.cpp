#include "HtmlEntityRewrite.h"

#include <libxml/HTMLparser.h>

#include <QByteArrayView>

#include <cstring>

namespace platform::xml_detail {

namespace {

// Longer names are no HTML entity.
constexpr qsizetype MaxEntityNameLength = 32;

bool IsAsciiCompatible(const QByteArray& document) {
    if (document.size() >= 2) {
        const auto first = uchar(document[0]), second = uchar(document[1]);
        // A byte-order mark of UTF-16/32, or a zero byte around "<" of the unmarked forms.
        if ((first == 0xFE && second == 0xFF) || (first == 0xFF && second == 0xFE)) return false;
        if (first == 0 || second == 0) return false;
    }
    return true;
}

// The characters of XML names as far as a byte shows them; every byte of a multi-byte UTF-8
// character counts.
bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == ':' || uchar(c) >= 0x80;
}

bool IsXmlEntity(QByteArrayView name) {
    return name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos";
}

// Whether the document's own DTD declares the entity ("<!ENTITY name").
bool IsDeclared(QByteArrayView document, QByteArrayView name) {
    qsizetype from = 0;
    while ((from = document.indexOf("<!ENTITY", from)) >= 0) {
        from += 8;
        qsizetype at = from;
        while (at < document.size() && (document[at] == ' ' || document[at] == '\t' ||
                                        document[at] == '\n' || document[at] == '\r'))
            ++at;
        if (document.sliced(at).startsWith(name) &&
            !IsNameCharacter(at + name.size() < document.size() ? document[at + name.size()] : ' '))
            return true;
    }
    return false;
}

// The end of the section that starts at "at" with opener and ends with closer, or the document's
// end when it is never closed.
qsizetype SkipSection(QByteArrayView document, qsizetype at, QByteArrayView opener,
                      QByteArrayView closer) {
    const qsizetype end = document.indexOf(closer, at + opener.size());
    return end < 0 ? document.size() : end + closer.size();
}

}  // namespace

ReadableEntities WithReadableEntities(const QByteArray& document) {
    if (!IsAsciiCompatible(document) || !document.contains('&')) return {document, false};
    bool repairedAmpersands = false;
    const QByteArrayView view(document);
    const bool declaresEntities = view.contains("<!ENTITY");
    QByteArray rewritten;
    rewritten.reserve(document.size() + 64);
    qsizetype copiedUpTo = 0;
    qsizetype at = 0;
    const qsizetype size = view.size();
    // The next "&" and "<" at or after "at", found again only once passed, so that the scan stays
    // linear however the two are spread.
    qsizetype nextAmpersand = -1, nextTag = -1;
    while (at < size) {
        if (nextAmpersand < at) nextAmpersand = view.indexOf('&', at);
        if (nextAmpersand < 0) break;
        if (nextTag < at && nextTag != size) {
            nextTag = view.indexOf('<', at);
            if (nextTag < 0) nextTag = size;
        }
        if (nextTag < nextAmpersand) {
            at = nextTag;
            if (view.sliced(at).startsWith("<![CDATA["))
                at = SkipSection(view, at, "<![CDATA[", "]]>");
            else if (view.sliced(at).startsWith("<!--"))
                at = SkipSection(view, at, "<!--", "-->");
            else if (view.sliced(at).startsWith("<?"))
                at = SkipSection(view, at, "<?", "?>");
            else
                ++at;
            continue;
        }
        at = nextAmpersand;
        if (at + 1 < size && view[at + 1] == '#') {  // a character reference
            ++at;
            continue;
        }
        qsizetype end = at + 1;
        while (end < size && IsNameCharacter(view[end])) ++end;
        if (end >= size || view[end] != ';' || end == at + 1) {
            // An ampersand that starts no reference ("AT&T", "?a=1&b=2") means itself.
            rewritten.append(view.sliced(copiedUpTo, at - copiedUpTo));
            rewritten += "&amp;";
            copiedUpTo = at + 1;
            repairedAmpersands = true;
            at = end;
            continue;
        }
        const QByteArrayView name = view.sliced(at + 1, end - at - 1);
        // The XML entities are most references in a feed: they are passed before any lookup.
        if (name.size() > MaxEntityNameLength || IsXmlEntity(name) ||
            (declaresEntities && IsDeclared(view, name))) {
            at = end + 1;
            continue;
        }
        char terminated[MaxEntityNameLength + 1];
        std::memcpy(terminated, name.data(), size_t(name.size()));
        terminated[name.size()] = '\0';
        const htmlEntityDesc* entity =
            htmlEntityLookup(reinterpret_cast<const xmlChar*>(terminated));
        if (entity == nullptr) {
            at = end + 1;
            continue;
        }
        rewritten.append(view.sliced(copiedUpTo, at - copiedUpTo));
        rewritten += "&#" + QByteArray::number(entity->value) + ';';
        at = copiedUpTo = end + 1;
    }
    if (copiedUpTo == 0) return {document, false};
    rewritten.append(view.sliced(copiedUpTo));
    return {rewritten, repairedAmpersands};
}

}  // namespace platform::xml_detail

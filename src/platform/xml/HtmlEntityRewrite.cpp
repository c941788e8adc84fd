#include "HtmlEntityRewrite.h"

#include <libxml/HTMLparser.h>

#include <QByteArrayView>

#include <algorithm>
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
    switch (name.size()) {
        case 2:
            return (name[0] == 'l' || name[0] == 'g') && name[1] == 't';
        case 3:
            return std::memcmp(name.data(), "amp", 3) == 0;
        case 4:
            return std::memcmp(name.data(), "quot", 4) == 0 ||
                   std::memcmp(name.data(), "apos", 4) == 0;
        default:
            return false;
    }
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
    const QByteArrayView view(document);
    const char* const data = view.data();
    const qsizetype size = view.size();
    const bool declaresEntities = view.contains("<!ENTITY");
    bool repairedAmpersands = false;
    QByteArray rewritten;
    qsizetype copiedUpTo = 0;
    const auto copyUpTo = [&](qsizetype at) {
        if (rewritten.isNull()) rewritten.reserve(size + 64);
        rewritten.append(data + copiedUpTo, at - copiedUpTo);
    };
    // Sections whose "&" are no references start with "<!" or "<?", rare in a feed: the next one is
    // looked for only once passed, so the scan stays linear and touches every "&" once.
    qsizetype nextSection = -1;
    qsizetype at = 0;
    while (at < size) {
        const void* found = std::memchr(data + at, '&', size_t(size - at));
        if (found == nullptr) break;
        const qsizetype ampersand = static_cast<const char*>(found) - data;
        if (nextSection < at) {
            const qsizetype comment = view.indexOf("<!", at), instruction = view.indexOf("<?", at);
            nextSection = comment < 0
                              ? instruction
                              : (instruction < 0 ? comment : std::min(comment, instruction));
            if (nextSection < 0) nextSection = size;
        }
        if (nextSection < ampersand) {
            const QByteArrayView rest = view.sliced(nextSection);
            if (rest.startsWith("<![CDATA["))
                at = SkipSection(view, nextSection, "<![CDATA[", "]]>");
            else if (rest.startsWith("<!--"))
                at = SkipSection(view, nextSection, "<!--", "-->");
            else if (rest.startsWith("<?"))
                at = SkipSection(view, nextSection, "<?", "?>");
            else
                at = nextSection + 2;
            continue;
        }
        at = ampersand + 1;
        if (at < size && data[at] == '#') continue;  // a character reference
        qsizetype end = at;
        while (end < size && IsNameCharacter(data[end])) ++end;
        if (end >= size || data[end] != ';' || end == at) {
            // An ampersand that starts no reference ("AT&T", "?a=1&b=2") means itself.
            copyUpTo(ampersand);
            rewritten += "&amp;";
            copiedUpTo = ampersand + 1;
            repairedAmpersands = true;
            at = end;
            continue;
        }
        const QByteArrayView name(data + at, end - at);
        at = end + 1;
        // The XML entities are most references in a feed: they are passed before any lookup.
        if (name.size() > MaxEntityNameLength || IsXmlEntity(name) ||
            (declaresEntities && IsDeclared(view, name)))
            continue;
        char terminated[MaxEntityNameLength + 1];
        std::memcpy(terminated, name.data(), size_t(name.size()));
        terminated[name.size()] = '\0';
        const htmlEntityDesc* entity =
            htmlEntityLookup(reinterpret_cast<const xmlChar*>(terminated));
        if (entity == nullptr) continue;
        copyUpTo(ampersand);
        rewritten += "&#" + QByteArray::number(entity->value) + ';';
        copiedUpTo = at;
    }
    if (rewritten.isNull()) return {document, false};
    rewritten.append(data + copiedUpTo, size - copiedUpTo);
    return {rewritten, repairedAmpersands};
}

}  // namespace platform::xml_detail

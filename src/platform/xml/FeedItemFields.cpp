/*
 * Fills an RssItem from one RSS or Atom item element. OfferChildren walks the item's child
 * elements once and records each one's qualified name and text. It reduces each element to a key,
 * its local name or short:name for a known extension namespace, and offers the element's text,
 * links and pictures to an Offers collector, where the first nonempty text for a key wins.
 * ReadFeedItem then fills each field from a fixed list of fallback keys for the feed kind.
 * Relative links are resolved against the base libxml2 computes for the element they came from. A
 * false return means some element nested past depthLeft, and record may then hold only some of the
 * elements.
 */
#include "FeedItemFields.h"

#include "FeedElementText.h"
#include "HtmlParser.h"
#include "LibXml.h"

#include <QHash>
#include <QUrl>

#include <cstring>

namespace platform::xml_detail {

namespace {

// The extensions whose elements stand in for missing ones, by the short name used below.
struct KnownNamespace {
    const char* uri;
    const char* shortName;
};
// Both spellings of the media URI, with and without the trailing slash, map to media, so either
// one gives keys such as media:content.
constexpr KnownNamespace KnownNamespaces[] = {
    {"http://purl.org/rss/1.0/modules/content/", "content"},
    {"http://purl.org/dc/elements/1.1/", "dc"},
    {"http://purl.org/dc/terms/", "dcterms"},
    {"http://search.yahoo.com/mrss/", "media"},
    {"http://search.yahoo.com/mrss", "media"},
    {"http://www.itunes.com/dtds/podcast-1.0.dtd", "itunes"},
    {"http://www.w3.org/1999/xhtml", "xhtml"},
    {"http://www.w3.org/2005/Atom", "atom"},
};

// A null name or href never matches.
bool Is(const xmlChar* text, const char* expected) {
    return text != nullptr && std::strcmp(reinterpret_cast<const char*>(text), expected) == 0;
}

// "title" for the item's own elements (no namespace, or the item's), "dc:title" for a known
// extension, empty for any other.
QString KeyOf(xmlNodePtr element, xmlNodePtr item) {
    const QString local = ToQString(element->name);
    // Written in no namespace, the item's, or XHTML's, as its few users do.
    if (local == QLatin1String("fullitem")) return local;
    // An element in the item's own namespace counts as unprefixed, so an Atom title gives "title",
    // just as a title in no namespace does.
    if (element->ns == nullptr ||
        (item->ns != nullptr &&
         Is(element->ns->href, reinterpret_cast<const char*>(item->ns->href))))
        return local;
    for (const KnownNamespace& known : KnownNamespaces)
        if (Is(element->ns->href, known.uri))
            return QLatin1String(known.shortName) + QLatin1Char(':') + local;
    // An unknown namespace gives an empty key, which Offer ignores, so such elements reach only
    // record->elements.
    return {};
}

QString Attribute(xmlNodePtr element, const char* name) {
    // Only an attribute in no namespace is read, so a prefixed attribute with the same local name
    // is not seen.
    xmlChar* value = xmlGetNoNsProp(element, reinterpret_cast<const xmlChar*>(name));
    QString text = ToQString(value);
    xmlFree(value);
    return text;
}

QString BaseOf(xmlNodePtr node) {
    xmlChar* base = xmlNodeGetBase(node->doc, node);
    QString text = ToQString(base);
    xmlFree(base);
    return text;
}

// A relative address resolved against the node's base; absolute ones stay as written.
QString Resolved(xmlNodePtr node, const QString& address) {
    // Only the trimmed address is resolved. The original string, spaces included, comes back when
    // it is empty, already absolute, or the node has no base.
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty()) return address;
    const QUrl url(trimmed);
    if (!url.isRelative()) return address;
    const QString base = BaseOf(node);
    if (base.isEmpty()) return address;
    return QUrl(base).resolved(url).toString();
}

QString PlainTextOfHtml(const QString& html) {
    QStringList texts;
    for (const HtmlNode& node : HtmlParser::Parse(html).nodes)
        if (node.isText) texts << node.text;
    // The text nodes are joined with nothing between them and then simplified, so <b>A</b>
    // <i>B</i> gives "A B".
    return texts.join(QString()).simplified();
}

bool IsImageAddress(const QString& address) {
    // Only the URL's path is tested, so a query after .png still counts.
    const QString path = QUrl(address.trimmed()).path().toLower();
    for (const char* extension : {".jpg", ".jpeg", ".png", ".gif", ".webp"})
        if (path.endsWith(QLatin1String(extension))) return true;
    return false;
}

// What an element of the item offers; of repeated keys the first with a text counts.
struct Offers {
    QHash<QString, QString> texts;
    QHash<QString, xmlNodePtr> elements;  // the element whose text was taken, for its base
    QString alternateLink, anyLink, permalink;
    QStringList pictures;

    void Offer(const QString& key, const QString& text, xmlNodePtr element) {
        // A text that is empty after trimming does not claim the key, so a later element with the
        // same key can still supply it.
        if (key.isEmpty() || text.trimmed().isEmpty() || texts.contains(key)) return;
        texts.insert(key, text);
        elements.insert(key, element);
    }
    void OfferPicture(const QString& address) {
        // Pictures keep document order and are never repeated.
        if (!address.trimmed().isEmpty() && !pictures.contains(address)) pictures << address;
    }
    // The first of the keys that has a text.
    QString First(std::initializer_list<const char*> keys, xmlNodePtr* from = nullptr) const {
        // The order of keys sets priority, not document order: First({"title", "dc:title"})
        // prefers title even when dc:title came first. When from is given, it is set to the
        // element the text came from, and it is left unchanged when no key matches.
        for (const char* key : keys) {
            const auto found = texts.constFind(QLatin1String(key));
            if (found == texts.constEnd()) continue;
            if (from != nullptr) *from = elements.value(QLatin1String(key));
            return *found;
        }
        return {};
    }
};

bool IsPlainTextType(const QString& type) {
    return type.isEmpty() || type == QLatin1String("text") || type == QLatin1String("text/plain");
}

// An Atom summary or content as HTML: plain text comes escaped, HTML and XHTML as they are.
// Empty for content of another type (a picture, base64).
QString AtomContentAsHtml(xmlNodePtr element, const QString& text) {
    // Example: type text with a < b gives a &lt; b, unless mode is escaped, in which case the text
    // is taken as already escaped. Any type containing html or xml, such as application/xhtml+xml,
    // passes the text through unchanged.
    const QString type = Attribute(element, "type").toLower();
    if (IsPlainTextType(type))
        return Attribute(element, "mode").toLower() == QLatin1String("escaped")
                   ? text
                   : text.toHtmlEscaped();
    if (type.contains(QLatin1String("html")) || type.contains(QLatin1String("xml"))) return text;
    return {};
}

bool OfferMedia(xmlNodePtr element, const QString& key, Offers& offers) {
    // Both media keys return true whether or not a picture was found, so they are never offered as
    // text.
    if (key == QLatin1String("media:thumbnail")) {
        offers.OfferPicture(Resolved(element, Attribute(element, "url")));
    } else if (key == QLatin1String("media:content")) {
        const QString url = Attribute(element, "url");
        const QString medium = Attribute(element, "medium").toLower();
        const QString type = Attribute(element, "type").toLower();
        // A media:content counts as a picture by its medium or its MIME type. When it declares
        // neither, the file extension of its url decides.
        if (medium == QLatin1String("image") || type.startsWith(QLatin1String("image/")) ||
            (medium.isEmpty() && type.isEmpty() && IsImageAddress(url)))
            offers.OfferPicture(Resolved(element, url));
    } else {
        return false;
    }
    return true;
}

bool OfferChildren(xmlNodePtr parent, xmlNodePtr item, FeedKind kind, Offers& offers,
                   RssItem* record, int depthLeft) {
    for (xmlNodePtr element = parent->children; element != nullptr; element = element->next) {
        if (element->type != XML_ELEMENT_NODE) continue;
        const QString key = KeyOf(element, item);
        QString text;
        // Every element's text is built, whatever its key, so it can be listed in record->elements
        // and the depth limit applies to all of them.
        if (!AppendElementText(element, text, depthLeft)) return false;
        if (record != nullptr) record->elements.append({QualifiedName(element), text});
        if (kind == FeedKind::Atom) {
            // Atom 0.3 could carry a text construct in base64.
            if (Attribute(element, "mode").toLower() == QLatin1String("base64"))
                text = QString::fromUtf8(QByteArray::fromBase64(text.trimmed().toLatin1()));
            // Summary and content become HTML according to their type and may end up empty, which
            // Offer then skips. A title marked as HTML or XHTML is reduced to its plain text.
            if (key == QLatin1String("summary") || key == QLatin1String("content"))
                text = AtomContentAsHtml(element, text);
            else if (key == QLatin1String("title") &&
                     !IsPlainTextType(Attribute(element, "type").toLower()))
                text = PlainTextOfHtml(text);
        }
        // Unless it is marked html, a media description is plain text, and it is escaped so it can
        // stand in for an HTML description.
        if (key == QLatin1String("media:description") &&
            Attribute(element, "type").toLower() != QLatin1String("html"))
            text = text.toHtmlEscaped();
        if (OfferMedia(element, key, offers)) continue;
        // The children of a media:group are read as if they belonged to the item. They use one
        // more level of depth and are not added to record->elements.
        if (key == QLatin1String("media:group")) {
            if (!OfferChildren(element, item, kind, offers, nullptr, depthLeft - 1)) return false;
        } else if ((key == QLatin1String("link") && kind == FeedKind::Atom) ||
                   key == QLatin1String("atom:link")) {
            const QString rel = Attribute(element, "rel").toLower();
            const QString href = Resolved(element, Attribute(element, "href"));
            if (rel == QLatin1String("enclosure")) {
                if (Attribute(element, "type").toLower().startsWith(QLatin1String("image/")))
                    offers.OfferPicture(href);
            } else if (rel.isEmpty() || rel == QLatin1String("alternate")) {
                if (offers.alternateLink.isEmpty()) offers.alternateLink = href;
            } else if (offers.anyLink.isEmpty()) {
                offers.anyLink = href;
            }
        } else if (key == QLatin1String("enclosure")) {
            if (Attribute(element, "type").toLower().startsWith(QLatin1String("image/")))
                offers.OfferPicture(Resolved(element, Attribute(element, "url")));
        } else if (key == QLatin1String("guid")) {
            // A guid counts as the permalink unless isPermaLink is false. Without the attribute,
            // the resolved text must start with http. Example: <guid>tag:x,1</guid> is skipped,
            // while <guid isPermaLink="true">/p/1</guid> is taken after being resolved. A guid's
            // text is never offered under its own key.
            const QString isPermaLink = Attribute(element, "isPermaLink").toLower();
            const QString resolved = Resolved(element, text);
            const bool web =
                resolved.trimmed().startsWith(QLatin1String("http"), Qt::CaseInsensitive);
            if (offers.permalink.isEmpty() && isPermaLink != QLatin1String("false") &&
                (isPermaLink == QLatin1String("true") || web))
                offers.permalink = resolved;
        } else if (key == QLatin1String("author") && kind == FeedKind::Atom) {
            // Only the name children of an Atom author are read. Each one is trimmed and offered
            // under author, and the first with text wins.
            for (xmlNodePtr part = element->children; part != nullptr; part = part->next)
                if (part->type == XML_ELEMENT_NODE && Is(part->name, "name")) {
                    QString name;
                    AppendElementText(part, name, 1);
                    offers.Offer(key, name.trimmed(), element);
                }
        } else if (key == QLatin1String("category") && kind == FeedKind::Atom) {
            // An Atom category's label is its term attribute, not its text.
            offers.Offer(key, Attribute(element, "term"), element);
        } else {
            offers.Offer(key, text, element);
        }
    }
    return true;
}

}  // namespace

bool ReadFeedItem(xmlNodePtr item, FeedKind kind, RssItem& record, int depthLeft) {
    Offers offers;
    if (!OfferChildren(item, item, kind, offers, &record, depthLeft)) return false;
    record.title = offers.First({"title", "dc:title", "media:title"});
    xmlNodePtr textElement = item;
    if (kind == FeedKind::Atom) {
        // In Atom the alternate link comes first and a link of any other rel is the fallback. For
        // the date, published is preferred over updated.
        record.link = !offers.alternateLink.isEmpty() ? offers.alternateLink : offers.anyLink;
        record.description =
            offers.First({"summary", "content", "media:description"}, &textElement);
        record.pubDate = offers.First({"published", "issued", "updated", "modified", "created"});
    } else {
        xmlNodePtr linkElement = item;
        // An RSS link is resolved against its own element's base. Without one, an atom:link
        // alternate stands in, and after that the guid permalink.
        record.link = offers.First({"link"}, &linkElement);
        if (!record.link.isEmpty())
            record.link = Resolved(linkElement, record.link);
        else if (!offers.alternateLink.isEmpty())
            record.link = offers.alternateLink;
        else
            record.link = offers.permalink;
        // The description also records which element it came from, so record.base follows that
        // element. When there is no description, textElement stays the item and the item's own
        // base is used.
        record.description =
            offers.First({"description", "content:encoded", "xhtml:body", "body", "fullitem",
                          "itunes:summary", "dc:description", "media:description"},
                         &textElement);
        record.pubDate = offers.First(
            {"pubDate", "dc:date", "dcterms:modified", "dcterms:issued", "dcterms:created"});
    }
    record.author = offers.First({"author", "dc:creator", "itunes:author"});
    record.category = offers.First({"category", "dc:subject"});
    record.comments = offers.First({"comments"});
    record.source = offers.First({"source"});
    record.pictures = offers.pictures;
    record.base = BaseOf(textElement);
    return true;
}

}  // namespace platform::xml_detail

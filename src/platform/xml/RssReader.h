#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

struct RssElement {
    QString name;  // as written, with its prefix ("dc:creator")
    QString text;
};

// One item of a feed in the terms of RSS 2.0, whatever the feed's format. Each text is the
// first non-empty one of the elements that can carry it: the format's own element first, then
// those of the common extensions (content:encoded, dc:, media:, itunes:, an XHTML body); an
// element that is missing gives an empty text.
struct RssItem {
    QString title;
    QString link;         // relative addresses resolved against xml:base and the feed's address
    QString description;  // HTML; Atom's plain text comes escaped so that it reads as HTML
    QString author;
    QString category;
    QString comments;
    QString pubDate;  // as written: RFC 822 in RSS 2.0, ISO 8601 in Atom and Dublin Core
    QString source;
    QStringList pictures;  // media:content and media:thumbnail pictures, image enclosures; resolved
    QString base;          // the address that relative addresses in the description resolve against
    QList<RssElement> elements;  // every child element in document order
};

struct RssChannel {
    QList<RssItem> items;
};

// Reads a feed: RSS 2.0 and 0.9x (root "rss", items in channels or right below the root),
// RSS 1.0 (root "rdf:RDF") and Atom (root "feed", its entries the items). The kind is decided by
// the root element's local name, whatever its prefix. Atom and RSS 1.0 documents give one
// channel.
//
// References to HTML entities that XML does not know (&nbsp;) read as their characters; entities
// of the document's own DTD are never expanded or fetched and stay "&name;". A document that is
// not well-formed is read by the parser's recovery and counts as repaired; of it, only items
// whose end was read come through, and when none did it fails. The encoding is the document's
// declaration, else httpCharset, else UTF-8, with ISO-8859-1 and US-ASCII read as Windows-1252.
// An element's text joins its text and CDATA pieces as they are (HTML in a description stays
// markup text); markup nested in the element is kept as markup text.
class RssReader {
public:
    // address: where the feed came from (may be empty), for relative addresses.
    bool Load(const QByteArray& bytes, const QString& address = {},
              const QByteArray& httpCharset = {});

    const QList<RssChannel>& Channels() const { return m_channels; }
    const QString& Error() const { return m_error; }
    // The document read, but its root is no feed's ("not an RSS or Atom document: <html>").
    bool NotAFeed() const { return m_notAFeed; }
    // The document was not well-formed; its whole items were read by recovery.
    bool Repaired() const { return m_repaired; }

private:
    QList<RssChannel> m_channels;
    QString m_error;
    bool m_notAFeed = false;
    bool m_repaired = false;
};

}  // namespace platform

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace platform {

struct RssElement {
    QString name;  // as written, with its prefix ("dc:creator")
    QString text;
};

// The texts of one item's elements; an element that is missing gives an empty text, and of
// repeated ones (several categories) the first with a text counts.
struct RssItem {
    QString title;
    QString link;
    QString description;
    QString author;
    QString category;
    QString comments;
    QString pubDate;
    QString source;
    QList<RssElement> elements;  // every child element in document order
};

struct RssChannel {
    QList<RssItem> items;
};

// Reads an RSS 2.0 document. A document that is not well-formed XML, or whose root is not
// "rss", fails as a whole: a feed with a broken tail gives nothing rather than a part.
// An element's text joins its text and CDATA pieces as they are (HTML in a description stays
// markup text); markup nested in the element is kept as markup text, and a reference to an
// entity of the document's own DTD stays "&name;" (such entities are never expanded or fetched).
class RssReader {
public:
    bool Load(const QByteArray& bytes);

    const QList<RssChannel>& Channels() const { return m_channels; }
    const QString& Error() const { return m_error; }

private:
    QList<RssChannel> m_channels;
    QString m_error;
};

}  // namespace platform

#include "RssReader.h"

#include "LibXml.h"

namespace platform {

using namespace xml_detail;

namespace {

QString Name(xmlTextReaderPtr reader) {
    return ToQString(xmlTextReaderConstName(reader));
}

QString Escaped(const QString& text, bool attribute) {
    QString out = text.toHtmlEscaped();
    return attribute ? out : out.replace(QLatin1String("&quot;"), QLatin1String("\""));
}

// Appends the start tag of the reader's element, with its attributes, in markup form.
void AppendStartTag(xmlTextReaderPtr reader, QString& text) {
    const bool empty = xmlTextReaderIsEmptyElement(reader) == 1;
    text += QLatin1Char('<') + Name(reader);
    while (xmlTextReaderMoveToNextAttribute(reader) == 1) {
        text += QLatin1Char(' ') + Name(reader) + QLatin1String("=\"") +
                Escaped(ToQString(xmlTextReaderConstValue(reader)), true) + QLatin1Char('"');
    }
    xmlTextReaderMoveToElement(reader);
    text += empty ? QLatin1String("/>") : QLatin1String(">");
}

// Reads from the reader's element to its end and returns its text. False on a read error or a
// document nested deeper than the bound.
bool ReadElementText(xmlTextReaderPtr reader, QString& text) {
    if (xmlTextReaderIsEmptyElement(reader) == 1) return true;
    const int depth = xmlTextReaderDepth(reader);
    while (xmlTextReaderRead(reader) == 1) {
        const int nodeDepth = xmlTextReaderDepth(reader);
        if (nodeDepth > kMaxDepth) return false;
        const bool nested = nodeDepth > depth + 1;
        switch (xmlTextReaderNodeType(reader)) {
            case XML_READER_TYPE_END_ELEMENT:
                if (nodeDepth == depth) return true;
                text += QLatin1String("</") + Name(reader) + QLatin1Char('>');
                break;
            case XML_READER_TYPE_ELEMENT:
                AppendStartTag(reader, text);
                break;
            case XML_READER_TYPE_TEXT:
            case XML_READER_TYPE_CDATA:
            case XML_READER_TYPE_WHITESPACE:
            case XML_READER_TYPE_SIGNIFICANT_WHITESPACE: {
                const QString value = ToQString(xmlTextReaderConstValue(reader));
                // Inside nested markup the text is markup text too, so it stays escaped.
                text += nested ? Escaped(value, false) : value;
                break;
            }
            case XML_READER_TYPE_ENTITY_REFERENCE:
                text += QLatin1Char('&') + Name(reader) + QLatin1Char(';');
                break;
            default:
                break;
        }
    }
    return false;
}

void SetNamedText(RssItem& item, const QString& name, const QString& text) {
    QString* field = nullptr;
    if (name == QLatin1String("title"))
        field = &item.title;
    else if (name == QLatin1String("link"))
        field = &item.link;
    else if (name == QLatin1String("description"))
        field = &item.description;
    else if (name == QLatin1String("author"))
        field = &item.author;
    else if (name == QLatin1String("category"))
        field = &item.category;
    else if (name == QLatin1String("comments"))
        field = &item.comments;
    else if (name == QLatin1String("pubDate"))
        field = &item.pubDate;
    else if (name == QLatin1String("source"))
        field = &item.source;
    // Of repeated elements the first with a text counts.
    if (field != nullptr && field->isEmpty()) *field = text;
}

}  // namespace

bool RssReader::Load(const QByteArray& bytes) {
    m_channels.clear();
    m_error.clear();
    ReaderPtr reader = OpenReader(bytes, m_error);
    if (!reader) return false;
    QList<RssChannel> channels;
    RssItem* item = nullptr;
    bool sawRoot = false;
    int result = 0;
    while ((result = xmlTextReaderRead(reader.get())) == 1) {
        xmlTextReaderPtr r = reader.get();
        if (xmlTextReaderNodeType(r) != XML_READER_TYPE_ELEMENT) continue;
        const int depth = xmlTextReaderDepth(r);
        if (depth > kMaxDepth) {
            m_error = QStringLiteral("document nested too deep");
            return false;
        }
        const QString name = Name(r);
        if (depth == 0) {
            if (name != QLatin1String("rss")) {
                m_error = QStringLiteral("not an RSS document (root \"%1\")").arg(name);
                return false;
            }
            sawRoot = true;
        } else if (depth == 1 && name == QLatin1String("channel")) {
            channels.append(RssChannel());
            item = nullptr;
        } else if (depth == 2 && name == QLatin1String("item") && !channels.isEmpty()) {
            channels.last().items.append(RssItem());
            item = &channels.last().items.last();
        } else if (depth == 3 && item != nullptr) {
            QString text;
            if (!ReadElementText(r, text)) {
                result = -1;
                break;
            }
            SetNamedText(*item, name, text);
            item->elements.append({name, text});
        } else if (depth <= 2) {
            item = nullptr;
        }
    }
    if (result != 0 || !sawRoot) {
        if (m_error.isEmpty()) {
            m_error = sawRoot ? QStringLiteral("malformed document")
                              : QStringLiteral("not an RSS document");
        }
        return false;
    }
    m_channels = std::move(channels);
    return true;
}

}  // namespace platform

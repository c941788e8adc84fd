/*
 * Loads a feed into channels of items. The bytes first have HTML entity references made readable,
 * then are parsed into a recovering tree with the encoding FeedEncoding picks, and the root's
 * local name selects RSS, RDF or Atom handling. Item elements among the chosen parents go to
 * ReadFeedItem with the depth still allowed below them, and a repaired document gives only items
 * whose end tag was read. Load resets all state first and sets channels only on success, so a
 * failed call keeps nothing from an earlier one.
 */
#include "RssReader.h"

#include "FeedEncoding.h"
#include "FeedItemFields.h"
#include "HtmlEntityRewrite.h"
#include "LibXml.h"
#include "RecoveringXmlRead.h"

#include <optional>

namespace platform {

using namespace xml_detail;

namespace {

bool Is(xmlNodePtr node, const char* localName) {
    // node->name is the local name, so "rdf:RDF" matches "RDF" whatever the prefix.
    return node->type == XML_ELEMENT_NODE &&
           xmlStrEqual(node->name, reinterpret_cast<const xmlChar*>(localName));
}

std::optional<FeedKind> KindOf(xmlNodePtr root) {
    if (Is(root, "rss")) return FeedKind::Rss;
    if (Is(root, "RDF")) return FeedKind::Rdf;
    if (Is(root, "feed")) return FeedKind::Atom;
    return std::nullopt;
}

// Reads the items among parent's children into channel; false when one nests too deep.
bool ReadItems(const RecoveredDocument& document, xmlNodePtr parent, FeedKind kind,
               const char* itemName, int itemDepth, RssChannel& channel) {
    // Only direct children are searched; items nested deeper are not found.
    for (xmlNodePtr node = parent->children; node != nullptr; node = node->next) {
        if (!Is(node, itemName) || !WasClosed(document, node)) continue;
        RssItem item;
        // itemDepth is the item's level below the root; an item in a channel (level 2) leaves
        // ReadFeedItem 128 - 2 - 1 = 125 levels.
        if (!ReadFeedItem(node, kind, item, kMaxDepth - itemDepth - 1)) return false;
        channel.items.append(std::move(item));
    }
    return true;
}

}  // namespace

bool RssReader::Load(const QByteArray& bytes, const QString& address,
                     const QByteArray& httpCharset) {
    m_channels.clear();
    m_error.clear();
    m_notAFeed = false;
    m_repaired = false;
    const ReadableEntities readable = WithReadableEntities(bytes);
    const RecoveredDocument document = ReadRecovering(readable.document, address.toUtf8(),
                                                      FeedEncoding(readable.document, httpCharset));
    xmlNodePtr root = document.doc ? xmlDocGetRootElement(document.doc.get()) : nullptr;
    // An empty document or one with no tree fails here, with the parser's error when it has one.
    if (root == nullptr) {
        m_error = document.error.isEmpty() ? QStringLiteral("not an XML document") : document.error;
        return false;
    }
    const std::optional<FeedKind> kind = KindOf(root);
    if (!kind) {
        m_notAFeed = true;
        // The message names the root as written, with its prefix.
        m_error = QStringLiteral("not an RSS or Atom document: <%1>").arg(QualifiedName(root));
        return false;
    }
    QList<RssChannel> channels;
    bool nestedTooDeep = false;
    if (*kind == FeedKind::Rss) {
        // Items may stand right below the root as well as in channels.
        RssChannel loose;
        for (xmlNodePtr node = root->children; node != nullptr && !nestedTooDeep;
             node = node->next) {
            if (!Is(node, "channel")) continue;
            channels.append(RssChannel());
            nestedTooDeep = !ReadItems(document, node, *kind, "item", 2, channels.last());
        }
        // Loose items are read after the channels, and only when no channel nested too deep; they
        // form the last channel only when there are any.
        nestedTooDeep = nestedTooDeep || !ReadItems(document, root, *kind, "item", 1, loose);
        if (!loose.items.isEmpty()) channels.append(std::move(loose));
    } else {
        RssChannel channel;
        const char* itemName = *kind == FeedKind::Atom ? "entry" : "item";
        nestedTooDeep = !ReadItems(document, root, *kind, itemName, 1, channel);
        // Some RSS 1.0 feeds put their items inside the channel.
        for (xmlNodePtr node = root->children; node != nullptr && !nestedTooDeep; node = node->next)
            if (*kind == FeedKind::Rdf && Is(node, "channel"))
                nestedTooDeep = !ReadItems(document, node, *kind, "item", 2, channel);
        // Atom and RDF always give exactly one channel, even an empty one.
        channels.append(std::move(channel));
    }
    if (nestedTooDeep) {
        m_error = QStringLiteral("document nested too deep");
        return false;
    }
    if (document.repaired) {
        qsizetype items = 0;
        for (const RssChannel& channel : channels) items += channel.items.size();
        // An empty well-formed feed succeeds; an empty repaired one fails, since nothing of it
        // could be trusted to have been read whole.
        if (items == 0) {
            m_error =
                document.error.isEmpty() ? QStringLiteral("malformed document") : document.error;
            return false;
        }
    }
    // Ampersands rewritten as "&amp;" also count as repair, though the parser saw well-formed
    // bytes.
    m_repaired = document.repaired || readable.repairedAmpersands;
    m_channels = std::move(channels);
    return true;
}

}  // namespace platform

#pragma once

#include "RssReader.h"

#include <libxml/tree.h>

namespace platform::xml_detail {

enum class FeedKind { Rss, Rdf, Atom };

// The item record of an RSS or RDF item or an Atom entry. False when its markup nests deeper
// than depthLeft.
bool ReadFeedItem(xmlNodePtr item, FeedKind kind, RssItem& record, int depthLeft);

}  // namespace platform::xml_detail

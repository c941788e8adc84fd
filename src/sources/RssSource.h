#pragma once

#include "DataModuleAccess.h"
#include "FetchWorker.h"
#include "TDataSourceList.h"

#include "xml/RssReader.h"

// The RSS item of one feed item: its texts, its plain text on one line, its links and its
// pictures (the description's, then the item's own) with their MD5 names, relative ones resolved
// against the item's base; the date read as RFC 822, else as ISO 8601.
TRSSItem RssItemOf(const platform::RssItem& item);
// The records of every item of every channel, in feed order.
TRSSItems RssItemsOf(const platform::RssReader& reader);

// Starts the refresh of a feed source: a worker reads the feed (RSS or Atom) at url (with HTTP
// basic credentials when username is set) in the answer's charset, queues the pictures not yet
// in the RSS images folder and hands the items over, keeping them in the source's cache file
// when there are any; a broken feed whose whole items were kept notes "repaired". A failed
// request or a feed that does not read ends the refresh without results: the source keeps its
// items and is tried again after its interval. An address that is no web address starts
// nothing. Either way the entry's problem says why (a document that is no feed by its root).
void StartRssFetch(TDataSourceList& entry, DataModuleAccess& dm, const FetchHandOver& handOver);

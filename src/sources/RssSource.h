#pragma once

#include "DataModuleAccess.h"
#include "FetchWorker.h"
#include "TDataSourceList.h"

#include "xml/RssReader.h"

// The RSS item of one feed item: its texts, its plain text on one line, its links and its
// pictures with their MD5 names.
TRSSItem RssItemOf(const platform::RssItem& item);
// The records of every item of every channel, in feed order.
TRSSItems RssItemsOf(const platform::RssReader& reader);

// Starts the refresh of an RSS source: a worker reads the feed at url (with HTTP basic
// credentials when username is set), queues the pictures not yet in the RSS images folder and
// hands the items over, keeping them in the source's cache file when there are any. A failed
// request or a feed that does not read ends the refresh without results: the source keeps its
// items and is tried again after its interval. An address that is no web address starts
// nothing. Either way the entry's problem says why.
void StartRssFetch(TDataSourceList& entry, DataModuleAccess& dm, const FetchHandOver& handOver);

#pragma once

#include "DataModuleAccess.h"
#include "FetchWorker.h"
#include "TDataSourceList.h"

#include "xml/RssReader.h"

#include <QRandomGenerator>

// How a Pinterest source orders its pins (orderBy).
enum class PinOrder { List = 0, Date = 1, Random = 2 };

// The pin of one feed item of path: the first picture of its description, read at its larger
// "_c." size, under its MD5 name; its text lines as they are.
TPinterestRSSItem PinOf(const platform::RssItem& item, const QString& path);

// Puts the pins in the source's order: as collected (also for unknown values), newest first
// (a pin without a date last), or shuffled.
void OrderPins(TPinterestRSSItems& pins, int orderBy, QRandomGenerator& random);

// Starts the refresh of a Pinterest source: a worker reads the feed of each path of pathsOrder,
// queues the pictures not yet in the Pinterest images folder, orders the pins as orderBy says
// and hands them over, keeping them in the cache file when there are any. A path whose feed
// fails or does not read adds nothing; the refresh always completes, with the entry's problem
// saying why when no pin came. Blank pathsOrder starts nothing (the problem says so).
void StartPinterestFetch(TDataSourceList& entry, DataModuleAccess& dm,
                         const FetchHandOver& handOver);

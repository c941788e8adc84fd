#pragma once

#include "DataModuleAccess.h"
#include "FetchWorker.h"
#include "TDataSourceList.h"

// The API address of the trends of a place, without its signature: the WOEID as stored, and
// "&exclude=hashtags" to leave hashtag trends out.
QString TrendsPlaceAddress(const QString& woeid, bool removeHashTags);

// Starts the refresh of a trends source: a worker signs the trends request of its place (woeid,
// removeHashTags) with the token of the account user_id names and hands the trends over,
// keeping them in the source's cache file. A failed request, an answer that does not read or one
// without trends ends the refresh with the previous trends kept and the cache file untouched,
// the entry's problem saying why. Without that account nothing starts (the problem says so).
void StartTwitterTrendsFetch(TDataSourceList& entry, DataModuleAccess& dm,
                             const FetchHandOver& handOver);

#pragma once

#include "DataModuleAccess.h"
#include "FetchWorker.h"
#include "HttpResponse.h"
#include "InstagramClient.h"
#include "TDataSourceList.h"

// How an Instagram photos source orders its media (orderType).
enum class InstagramOrder { Newest = 0, MostLiked = 1, Mixed = 2 };

// Puts the media in the source's order: newest first, most liked first, or mixed (even places
// from the newest-first order, odd places from the most-liked one, each taking the first item
// not yet placed). Unknown values leave the list as collected.
void OrderInstagramPhotos(TInstagramPhotos& photos, int orderType);

// Why a request of the source brought nothing, in plain words ("expired token", "answer was not
// JSON", "HTTP status 500", "no answer in time"); empty for an answer that counts.
QString InstagramProblem(const HttpResponse& response, const InstagramAnswer& answer);

// Starts the refresh of an Instagram photos source for the account its id names: a worker asks
// for the popular media, the recent media of each tag and the account's feed (each as its
// setting says), lists every item once (the first list that has it wins), builds its caption
// lines, queues the picture of the chosen quality unless cached (videos have none), orders the
// list and keeps it in the cache file. An empty result keeps the entry's media, the problem
// saying why. Without a known account nothing starts (the problem says so).
void StartInstagramPhotosFetch(TDataSourceList& entry, DataModuleAccess& dm,
                               const FetchHandOver& handOver);

#pragma once

#include "DataModuleAccess.h"
#include "FacebookClient.h"
#include "FetchWorker.h"
#include "TDataSourceList.h"

// How a Facebook photos source orders its photos (orderType).
enum class FacebookPhotoOrder { Newest = 0, MostLiked = 1, Mixed = 2 };

// Newest first, most liked first, or mixed: newest and most liked in turn, each photo once
// (by object_id). Other values leave the order as collected.
void OrderFacebookPhotos(TFacebookPhotos& photos, int orderType);

// The first batch size and the smallest batch size of the friends' queries; a batch that got no
// readable answer is sent again in batches of half the size.
constexpr int FriendsFirstBatch = 200;
constexpr int TaggedFriendsFirstBatch = 25;

// Starts the refresh of a Facebook photos source: a worker asks for the photos that the account
// (checkMe) and its friends (checkFriends, in batches) put into albums within howManyTime, orders
// them as orderType says, queues the rendition chosen by quality for download unless it is in the
// Facebook images folder, and hands them over, keeping them in the cache file when there are any.
// An empty result keeps the entry's previous photos; the entry's problem says why nothing came.
// An account with no known friends gets nothing. A uid that names no loaded account starts
// nothing (the problem says so).
void StartFacebookPhotosFetch(TDataSourceList& entry, DataModuleAccess& dm,
                              const FetchHandOver& handOver,
                              int readTimeoutMs = FacebookPhotosReadTimeoutMs);

#pragma once

#include "HttpResponse.h"
#include "JsonValues.h"
#include "TwitterRecords.h"

// The records of the Twitter API's answers. Ids come from the "_str" members, times through the
// Twitter time reader; a member that is missing or of another kind gives the empty text, 0 or
// false. The display texts and picture names of a tweet are the tweets source's to fill.

// One element of a timeline; its author only when "user" is an object, the entity lists only
// when "entities" is an object and each list is a non-empty array.
TTwitterTweet TwitterTweetOf(const nlohmann::json& element);

// The trends of a place from the first element of the answer's array: as_of (a UTC
// "YYYY-MM-DDTHH:MM:SS" time), created_at, the trends and the locations. Empty when the answer
// has no first element.
TTwitterTrends TwitterTrendsOf(const nlohmann::json& answer);

// Why a request brought no usable answer, in plain words: a 401 whose error code says the token
// expired is "expired token", any other 401 "signature rejected", other failures as
// RequestProblem says; empty for a 200 answer.
QString TwitterRequestProblem(const HttpResponse& response);

#pragma once

#include "DataModuleAccess.h"
#include "FetchWorker.h"
#include "TDataSourceList.h"

// Which timeline of the account a tweets source shows (TweetsType).
enum class TweetsType { Home = 0, Mentions = 1, RetweetsOfMe = 2 };

// The API address of the timeline, without its signature; empty for an unknown type.
QString TweetsTimelineAddress(int tweetsType);

// The localized captions of a tweet card: "by" before the screen name, the retweets line with
// "<#retweets>" and the creation line with "<#ago>" and "<#datetime>".
struct TweetCaptions {
    QString by;
    QString retweets;
    QString created;

    static TweetCaptions Translated(const DataModuleAccess& dm);
};

// author_text (the by caption, the screen name and, on a line of its own, the name) and
// info_text: the text with emoticons, cut after whole words at 150 characters; the retweets
// line when there were any; the creation line, as long ago as now says, when the tweet has a
// time. Blocks are apart by a blank line.
void SetTweetTexts(TTwitterTweet& tweet, const TweetCaptions& captions, TDateTime now);

// The author's avatar at the larger "_bigger." size (from the https address, else the http one,
// when it is a web address) and the mobile banner, each with its MD5 name; left empty when the
// author has no such picture.
void SetTweetPictures(TTwitterTweetUser& user);

// Starts the refresh of a tweets source: a worker signs the timeline request with the token of
// the account user_id names, reads the tweets, queues the avatars and banners that the Twitter
// images folder lacks and hands the tweets over, keeping them in the source's cache file. A
// failed request, an answer that is not a list of tweets or an empty timeline ends the refresh
// with the previous tweets kept and the entry's problem saying why. Without that account nothing
// starts (the problem says so).
void StartTwitterTweetsFetch(TDataSourceList& entry, DataModuleAccess& dm,
                             const FetchHandOver& handOver);

// A home timeline of 200 tweets (about 1 MB of JSON, made once before timing) read as the tweets
// source reads it: parsed, mapped to records with their display texts and picture names, and
// written to its cache file. Run with --benchmark_repetitions=10 for the median of 10 runs.
#include "CacheFiles.h"
#include "JsonValues.h"
#include "TwitterAnswers.h"
#include "TwitterTweetsSource.h"

#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <benchmark/benchmark.h>

#include <string>

namespace {

using nlohmann::json;

// Sets both the size of the built timeline and the count the read must return; the items counter
// uses it too.
constexpr int TweetsInTimeline = 200;

// Users repeat every 37 tweets, so tweets 3 and 40 share user3. Each user carries a full set of
// profile fields and a description padded with 150 letters.
json User(int i) {
    const std::string name = "user" + std::to_string(i % 37);
    return {
        {"id", 100000 + i % 37},
        {"id_str", std::to_string(100000 + i % 37)},
        {"name", "A. " + name + " Example"},
        {"screen_name", name},
        {"location", "Somewhere by the sea"},
        {"description", std::string(150, 'd') + " #sea @friend http://t.co/abc"},
        {"url", "http://t.co/" + name},
        {"entities",
         {{"url",
           {{"urls",
             {{{"url", "http://t.co/" + name},
               {"expanded_url", "http://example.org/" + name},
               {"display_url", "example.org/" + name},
               {"indices", {0, 22}}}}}}},
          {"description", {{"urls", json::array()}}}}},
        {"protected", false},
        {"followers_count", 1234 + i},
        {"friends_count", 321},
        {"listed_count", 12},
        {"created_at", "Mon Jul 16 12:59:01 +0000 2007"},
        {"favourites_count", 44},
        {"utc_offset", 3600},
        {"time_zone", "Amsterdam"},
        {"geo_enabled", true},
        {"verified", i % 5 == 0},
        {"statuses_count", 8000},
        {"lang", "en"},
        {"contributors_enabled", false},
        {"is_translator", false},
        {"profile_background_color", "C0DEED"},
        {"profile_background_image_url", "http://a0.twimg.com/images/themes/theme1/bg.png"},
        {"profile_background_image_url_https", "https://si0.twimg.com/images/themes/theme1/bg.png"},
        {"profile_background_tile", false},
        {"profile_image_url", "http://a0.twimg.com/profile_images/1/" + name + "_normal.png"},
        {"profile_image_url_https",
         "https://si0.twimg.com/profile_images/1/" + name + "_normal.png"},
        {"profile_banner_url", "https://si0.twimg.com/profile_banners/" + name + "/1347"},
        {"profile_link_color", "0084B4"},
        {"profile_sidebar_border_color", "C0DEED"},
        {"profile_sidebar_fill_color", "DDEEF6"},
        {"profile_text_color", "333333"},
        {"profile_use_background_image", true},
        {"default_profile", true},
        {"default_profile_image", false},
        {"following", true},
        {"follow_request_sent", false},
        {"notifications", false}};
}

// The tweet id is the base plus i, and its photo's id is one more. Each tweet has two hashtags,
// one link, one mention and one photo. Even-numbered tweets also carry a copy of themselves as
// retweeted_status, taken before it is set, so the nesting stops at one level.
json Tweet(int i) {
    const std::string id = std::to_string(250075927172759552LL + i);
    json tweet = {{"created_at", "Mon Sep 24 03:35:21 +0000 2012"},
                  {"id", 250075927172759552LL + i},
                  {"id_str", id},
                  {"text",
                   "Sunset over the harbour :) #sea #evening with @friend, more at "
                   "http://t.co/abcdef " +
                       std::string(40, 'x')},
                  {"source", "<a href=\"http://example.org\" rel=\"nofollow\">Example client</a>"},
                  {"truncated", false},
                  {"in_reply_to_status_id_str", nullptr},
                  {"in_reply_to_user_id_str", nullptr},
                  {"in_reply_to_screen_name", nullptr},
                  {"user", User(i)},
                  {"geo", nullptr},
                  {"coordinates", nullptr},
                  {"contributors", nullptr},
                  {"retweet_count", i * 997},
                  {"favorite_count", 3},
                  {"entities",
                   {{"hashtags",
                     {{{"text", "sea"}, {"indices", {32, 36}}},
                      {{"text", "evening"}, {"indices", {37, 45}}}}},
                    {"urls",
                     {{{"url", "http://t.co/abcdef"},
                       {"expanded_url", "http://example.org/photos/" + id},
                       {"display_url", "example.org/photos/..."},
                       {"indices", {64, 82}}}}},
                    {"user_mentions",
                     {{{"screen_name", "friend"},
                       {"name", "A Friend"},
                       {"id", 6253282},
                       {"id_str", "6253282"},
                       {"indices", {51, 58}}}}},
                    {"media",
                     {{{"id", 250075927172759553LL + i},
                       {"id_str", std::to_string(250075927172759553LL + i)},
                       {"media_url", "http://pbs.twimg.com/media/" + id + ".jpg"},
                       {"media_url_https", "https://pbs.twimg.com/media/" + id + ".jpg"},
                       {"url", "http://t.co/abcdef"},
                       {"display_url", "pic.twitter.com/abcdef"},
                       {"expanded_url", "http://twitter.com/u/status/" + id + "/photo/1"},
                       {"type", "photo"},
                       {"sizes",
                        {{"large", {{"w", 1024}, {"h", 768}, {"resize", "fit"}}},
                         {"medium", {{"w", 600}, {"h", 450}, {"resize", "fit"}}},
                         {"small", {{"w", 340}, {"h", 255}, {"resize", "fit"}}},
                         {"thumb", {{"w", 150}, {"h", 150}, {"resize", "crop"}}}}}}}}}},
                  {"favorited", false},
                  {"retweeted", false},
                  {"possibly_sensitive", false},
                  {"lang", "en"}};
    // Retweets carry the original tweet whole; the source reads only the outer one.
    if (i % 2 == 0) tweet["retweeted_status"] = json(tweet);
    return tweet;
}

// The body is built and dumped before the loop, so only parsing, mapping and writing the cache are
// timed, once per iteration.
void ReadHomeTimeline(benchmark::State& state) {
    json timeline = json::array();
    for (int i = 0; i < TweetsInTimeline; ++i) timeline.push_back(Tweet(i));
    // dump() without an indent writes compact JSON, and its size is what json_kB reports.
    const QByteArray body = QByteArray::fromStdString(timeline.dump());
    const TweetCaptions captions{"by", "<#retweets> retweets", "<#ago> ago, <#datetime>"};
    // The folder lives for the whole function, so each iteration overwrites the same cache file,
    // and the file is removed when the benchmark ends.
    QTemporaryDir folder;
    const QString cacheFile = folder.filePath(QStringLiteral("tweets.arr"));
    for (auto _ : state) {
        const JsonTree answer = ParseJson(body);
        TTwitterTweets tweets;
        // Reserving the array's 200 elements up front keeps the list from regrowing while tweets
        // are appended.
        tweets.reserve(qsizetype(answer->size()));
        // Taken once per iteration, so every tweet's age text in a run is measured from the same
        // moment.
        const TDateTime now = NowAsTDateTime();
        for (const json& element : *answer) {
            TTwitterTweet tweet = TwitterTweetOf(element);
            SetTweetTexts(tweet, captions, now);
            SetTweetPictures(tweet.user);
            // Moving avoids copying the tweet's strings into the list.
            tweets << std::move(tweet);
        }
        // A short list or a failed write marks the run as failed, so a broken reader cannot report
        // a fast time.
        if (tweets.size() != TweetsInTimeline || !SaveValue(cacheFile, tweets))
            state.SkipWithError("the timeline did not read or its cache was not written");
    }
    // Reported in KiB of the compact body, next to the time.
    state.counters["json_kB"] = double(body.size()) / 1024;
    // Together with the iteration count this gives tweets read per second; for example, 10
    // iterations count 2000 items.
    state.SetItemsProcessed(state.iterations() * TweetsInTimeline);
}
// Wall time is used because the cache write waits on the file system, which CPU time would leave
// out.
BENCHMARK(ReadHomeTimeline)
    ->Name("home timeline of 200 tweets")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

// Defines main, which runs every registered benchmark without creating a Qt application object.
BENCHMARK_MAIN();

// libFuzzer target for the Twitter answers: a timeline read into tweets with their display texts
// and picture names, the trends of a place, and the error answer of a refused request.
#include "JsonValues.h"
#include "TwitterAnswers.h"
#include "TwitterTweetsSource.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const JsonTree tree = ParseJson(bytes);
    if (tree && tree->is_array()) {
        const TweetCaptions captions{"by", "<#retweets> retweets", "<#ago> ago, <#datetime>"};
        for (const nlohmann::json& element : *tree) {
            TTwitterTweet tweet = TwitterTweetOf(element);
            SetTweetTexts(tweet, captions, 41000.5);
            SetTweetPictures(tweet.user);
        }
    }
    if (tree) (void)TwitterTrendsOf(*tree);
    (void)TwitterRequestProblem({.status = 401, .body = bytes});
    return 0;
}

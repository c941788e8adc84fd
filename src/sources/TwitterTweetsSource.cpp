/*
 * Refreshes a Twitter tweets source and prepares each tweet for its card. StartTwitterTweetsFetch
 * reads TweetsType and launches a worker with the account; the worker's Fetch picks the timeline
 * address, gets the signed answer, reads each element with TwitterTweetOf, then fills the display
 * texts with SetTweetTexts and the picture addresses with SetTweetPictures before queuing those
 * pictures. Captions are translated once when the worker is made, so the worker only holds copies.
 * The tweets are saved to the cache file before Complete hands a copy to the entry.
 */
#include "TwitterTweetsSource.h"

#include "CacheFiles.h"
#include "LinkMarkup.h"
#include "PictureCache.h"
#include "ServiceAddress.h"
#include "SourceCaches.h"
#include "TextUtilities.h"
#include "TwitterAnswers.h"
#include "TwitterClient.h"
#include "TwitterFetchWorker.h"

namespace {

// The character count at which ShortenByWords cuts the tweet text, after whole words.
constexpr qsizetype TweetTextLimit = 150;

class TTwitterTweetsThread final : public TwitterFetchWorker {
public:
    TTwitterTweetsThread(const QString& key, const FetchHandOver& handOver, DataModuleAccess& dm,
                         const TTwitterAccount& account, int tweetsType)
        : TwitterFetchWorker(key, handOver, dm, account),
          m_tweetsType(tweetsType),
          m_captions(TweetCaptions::Translated(dm)) {}

private:
    // Early ends in order: unknown type, no answer, an answer that is not an array, an empty
    // array; each keeps the previous tweets.
    void Fetch() override {
        const QString address = TweetsTimelineAddress(m_tweetsType);
        if (address.isEmpty()) return End(QStringLiteral("unknown timeline type"));
        const std::optional<nlohmann::json> answer = GetSignedJson(address);
        if (!answer) return;
        if (!answer->is_array()) return End(QStringLiteral("answer was not a list of tweets"));
        if (answer->empty()) return End(QStringLiteral("no tweets"));

        TTwitterTweets tweets;
        tweets.reserve(qsizetype(answer->size()));
        // One now for all tweets, so their ages are measured against the same moment.
        const TDateTime now = NowAsTDateTime();
        for (const nlohmann::json& element : *answer) {
            // Checked per tweet, so a stop request ends the loop without saving or handing over a
            // partial list.
            if (Stopping()) return;
            TTwitterTweet tweet = TwitterTweetOf(element);
            SetTweetTexts(tweet, m_captions, now);
            SetTweetPictures(tweet.user);
            // A picture is queued only when SetTweetPictures found a web address for it.
            if (!tweet.user.avatar_url.isEmpty())
                QueuePictureUnlessCached(tweet.user.avatar_url, Folders().twitterImages,
                                         tweet.user.avatar_cache_name);
            if (!tweet.user.banner_mobile_url.isEmpty())
                QueuePictureUnlessCached(tweet.user.banner_mobile_url, Folders().twitterImages,
                                         tweet.user.banner_cache_name);
            tweets << std::move(tweet);
        }
        // Checked once more after the loop so nothing is saved once stopping began.
        if (Stopping()) return;
        SaveValue(SourceCacheFile(TwitterTweetsSource, Key(), {}, Folders()), tweets);
        Complete([tweets](TDataSourceList& entry) { entry.twitterTweets = tweets; });
    }

    const int m_tweetsType;
    const TweetCaptions m_captions;
};

}  // namespace

// Home and mentions ask for up to 200 tweets, retweets of me for up to 100. An integer outside the
// enum, such as 5, matches no case and gives the empty address.
QString TweetsTimelineAddress(int tweetsType) {
    const QString parameters = QStringLiteral("&contributor_details=true&include_entities=true");
    switch (TweetsType(tweetsType)) {
        case TweetsType::Home:
            return TwitterAddress() + QStringLiteral("1.1/statuses/home_timeline.json?count=200") +
                   parameters;
        case TweetsType::Mentions:
            return TwitterAddress() +
                   QStringLiteral("1.1/statuses/mentions_timeline.json?count=200") + parameters;
        case TweetsType::RetweetsOfMe:
            return TwitterAddress() + QStringLiteral("1.1/statuses/retweets_of_me.json?count=100") +
                   parameters;
    }
    return {};
}

// The third argument of each Translate is the English text used as its default.
TweetCaptions TweetCaptions::Translated(const DataModuleAccess& dm) {
    return {dm.Translate(QStringLiteral("TDM.twitter.by"), {}, QStringLiteral("by")),
            dm.Translate(QStringLiteral("TDM.twitter.retweets"), {},
                         QStringLiteral("<#retweets> retweets")),
            dm.Translate(QStringLiteral("TDM.twitter.created"), {},
                         QStringLiteral("<#ago> ago, <#datetime>"))};
}

void SetTweetTexts(TTwitterTweet& tweet, const TweetCaptions& captions, TDateTime now) {
    // With screen name "jack" and name "Jack", author_text becomes "by jack", a CRLF and "Jack".
    tweet.author_text = captions.by + QLatin1Char(' ') + tweet.user.screen_name;
    if (!tweet.user.name.isEmpty()) tweet.author_text += QStringLiteral("\r\n") + tweet.user.name;

    QStringList blocks;
    const QString text =
        ShortenByWords(ReplaceEmoticons(tweet.text), TweetTextLimit, QStringLiteral("..."));
    // An empty tweet text adds no block, so the info text does not start with a blank line.
    if (!text.isEmpty()) blocks << text;
    // A tweet with no retweets gets no retweets line.
    if (tweet.retweet_count > 0)
        blocks << QString(captions.retweets)
                      .replace(QStringLiteral("<#retweets>"), ShortCount(tweet.retweet_count),
                               Qt::CaseInsensitive);
    // A tweet without a time gets no creation line rather than the caption's bare words.
    if (const QString ago = TimeAgo(TimeAgoStyle::TwoUnits, tweet.created_at, now); !ago.isEmpty())
        blocks << QString(captions.created)
                      .replace(QStringLiteral("<#ago>"), ago, Qt::CaseInsensitive)
                      .replace(QStringLiteral("<#datetime>"),
                               TimeAgo(TimeAgoStyle::DateTime, tweet.created_at, now),
                               Qt::CaseInsensitive);
    // Blocks are joined by a blank line in CRLF form.
    tweet.info_text = blocks.join(QStringLiteral("\r\n\r\n"));
}

void SetTweetPictures(TTwitterTweetUser& user) {
    QString avatar;
    // The https address is preferred; a value that is not a web address is ignored.
    if (IsWebAddress(user.profile_image_url_https))
        avatar = user.profile_image_url_https;
    else if (IsWebAddress(user.profile_image_url))
        avatar = user.profile_image_url;
    if (!avatar.isEmpty()) {
        // The marker is looked for in its exact case, then replaced in any case.
        if (avatar.contains(QLatin1String("_normal.")))
            avatar.replace(QStringLiteral("_normal."), QStringLiteral("_bigger."),
                           Qt::CaseInsensitive);
        else if (avatar.contains(QLatin1String("_mini.")))
            avatar.replace(QStringLiteral("_mini."), QStringLiteral("_bigger."));
        // An address ending "abc_normal.jpg" becomes "abc_bigger.jpg"; "_mini." is replaced in its
        // exact case only.
        user.avatar_url = avatar;
        // The cache name is taken from the final, resized address, so it names the picture that is
        // queued.
        user.avatar_cache_name = MD5Name(avatar);
    }
    if (IsWebAddress(user.profile_banner_url)) {
        // The banner is fetched at its "/mobile" size.
        user.banner_mobile_url = user.profile_banner_url + QStringLiteral("/mobile");
        user.banner_cache_name = MD5Name(user.banner_mobile_url);
    }
}

void StartTwitterTweetsFetch(TDataSourceList& entry, DataModuleAccess& dm,
                             const FetchHandOver& handOver) {
    const std::optional<TTwitterAccount> account = TwitterFetchWorker::SourceAccount(entry, dm);
    if (!account) return;
    FetchWorker::Launch(
        new TTwitterTweetsThread(entry.key, handOver, dm, *account,
                                 entry.settingsKey->IntegerOr(QStringLiteral("TweetsType"), 0)),
        entry);
}

/*
 * Fills each cell of a card grid with the next tweet in turn, giving one tweet-card layout per
 * cell until the cells or the tweets run out. The card's text is prepared here: entities are
 * decoded before emoticons are replaced, and the date becomes a two-unit age measured against
 * input.now. Every appearance setting is copied into the card's info, so drawing needs only the
 * layout.
 */
#include "TweetLayouts.h"

#include "CardGrid.h"
#include "NextItem.h"
#include "TextUtilities.h"

QList<TImageLayout> LayOutTweets(TTwitterTweets& tweets, const TweetLayoutInput& input) {
    const TweetSettings& s = input.settings;
    const CardShape shape = TweetCardShape(s.layout);
    QList<TImageLayout> layouts;
    for (const QPoint& cell :
         CardGridCells(input.frame, input.virtualOffset, shape, s.horizontalOrder)) {
        const auto taken =
            TakeNextInTurn<TTwitterTweet>(tweets, [](const TTwitterTweet&) { return true; });
        // Stops at the first cell for which no tweet can be taken, so the cells after it stay
        // empty.
        if (!taken) break;
        const TTwitterTweet& tweet = tweets[*taken];
        TImageLayout layout;
        layout.kind = LayoutKind::TweetCard;
        layout.left = cell.x();
        layout.top = cell.y();
        // The caption is the author and the info separated by one blank line (two CRLFs).
        layout.caption = tweet.author_text + QStringLiteral("\r\n\r\n") + tweet.info_text;
        TTwitterTweetLayoutInfo& info = layout.tweetInfo;
        info.tweet = tweet;
        // Decoded first: the service sends "<3" as "&lt;3".
        info.displayText = ReplaceEmoticons(DecodeEntities(tweet.text));
        info.dateText = TimeAgo(TimeAgoStyle::TwoUnits, tweet.created_at, input.now);
        info.fontName = s.fontName;
        info.backgroundColour = s.backgroundColour;
        info.nameColour = s.nameColour;
        info.tweetColour = s.tweetColour;
        info.dateColour = s.dateColour;
        info.layout = s.layout;
        info.opacity = s.opacity;
        info.backgroundOpacity = s.backgroundOpacity;
        info.nameOpacity = s.nameOpacity;
        info.tweetOpacity = s.tweetOpacity;
        info.dateOpacity = s.dateOpacity;
        info.avatarOpacity = s.avatarOpacity;
        info.grayscale = s.grayscale;
        info.banner = s.banner;
        info.imagesFolder = input.imagesFolder;
        layouts.append(std::move(layout));
    }
    return layouts;
}

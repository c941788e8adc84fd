/*
 * Picks an index into a friend or tweet list through bounded random tries, and builds fallback
 * samples when a source has nothing. One friend or tweet is wrapped in a frame just big enough for
 * a single card and passed to the shared birthday and tweet layout functions.
 */
#include "CardPreviewContent.h"

#include "BirthdayLayouts.h"
#include "CardGrid.h"
#include "PictureCache.h"
#include "TweetLayouts.h"

// Random tries can repeat an index, so a friend with a birthday may be missed. Example: four
// friends, one with a birthday, give each of the four tries a 1 in 4 chance. An empty list runs no
// tries and returns none.
std::optional<qsizetype> ChooseBirthdayFriend(const TFacebookFriends& friends,
                                              QRandomGenerator& random) {
    for (qsizetype attempt = 0; attempt < friends.size(); ++attempt) {
        const qsizetype index = random.bounded(friends.size());
        if (friends[index].birthday != 0) return index;
    }
    return std::nullopt;
}

std::optional<qsizetype> ChooseTweet(const TTwitterTweets& tweets, bool banner,
                                     const std::function<bool(const TTwitterTweet&)>& bannerCached,
                                     QRandomGenerator& random) {
    if (tweets.isEmpty()) return std::nullopt;
    if (banner) {
        // bannerCached may be called up to twice the tweet count. The linear scan afterwards
        // ensures a tweet with a cached banner is found whenever one exists.
        for (qsizetype attempt = 0; attempt < tweets.size(); ++attempt) {
            const qsizetype index = random.bounded(tweets.size());
            if (bannerCached(tweets[index])) return index;
        }
        for (qsizetype index = 0; index < tweets.size(); ++index)
            if (bannerCached(tweets[index])) return index;
    }
    return random.bounded(tweets.size());
}

TFacebookFriend SampleFriend(QDate today, const QString& firstName, const QString& lastName) {
    TFacebookFriend sample;
    sample.first_name = firstName;
    sample.last_name = lastName;
    // Three days ahead, then thirty years back. QDate moves an invalid result such as 29 February
    // in a non-leap year to the last valid day of that month.
    const QDate birthday = today.addDays(3).addYears(-30);
    sample.birthday = ToTDateTime(birthday.startOfDay());
    return sample;
}

TTwitterTweet SampleTweet(TDateTime now, const QString& screenName, const QString& text) {
    TTwitterTweet sample;
    // Subtracts 1/24 of a day, i.e. one hour.
    sample.created_at = now - 1.0 / 24;
    sample.user.screen_name = screenName;
    sample.user.name = screenName;
    sample.text = text;
    return sample;
}

QList<TImageLayout> BirthdayPreviewLayouts(const TFacebookFriend& friend_,
                                           const BirthdayPreviewInput& input) {
    const QList<ComingBirthday> birthdays =
        OrderBirthdays({friend_}, input.today, input.settings.showYesterday);
    const CardShape shape = BirthdayCardShape(input.settings.layout);
    const int gap = shape.gap;
    BirthdayLayoutInput layoutInput;
    layoutInput.settings = input.settings;
    layoutInput.settings.horizontalOrder = true;  // the header, then the card beside it
    // Two cards and three gaps wide, one card and two gaps high. Example: a 200x100 card with gap
    // 10 gives a 430x120 frame.
    layoutInput.frame = {0, 0, 2 * (shape.card.width() + gap) + gap, shape.card.height() + 2 * gap};
    layoutInput.texts = input.texts;
    layoutInput.monthNames = input.monthNames;
    layoutInput.imagesFolder = input.imagesFolder;
    return LayOutBirthdays(birthdays, layoutInput);
}

QList<TImageLayout> TweetPreviewLayouts(const TTwitterTweet& tweet,
                                        const TweetPreviewInput& input) {
    const CardShape shape = TweetCardShape(input.settings.layout);
    TTwitterTweets tweets{tweet};
    TweetLayoutInput layoutInput;
    layoutInput.settings = input.settings;
    // One card plus a gap on each side. Example: a 200x100 card with gap 10 gives 220x120.
    layoutInput.frame = {0, 0, shape.card.width() + 2 * shape.gap,
                         shape.card.height() + 2 * shape.gap};
    layoutInput.imagesFolder = input.imagesFolder;
    layoutInput.now = input.now;
    return LayOutTweets(tweets, layoutInput);
}

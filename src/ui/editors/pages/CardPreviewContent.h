#pragma once

#include "BirthdayOrder.h"
#include "FrameLayouts.h"
#include "TDateTime.h"
#include "TextSettings.h"

#include <QDate>
#include <QList>
#include <QRandomGenerator>
#include <QStringList>

#include <functional>
#include <optional>

// What the subframe editor's card previews show: an item of the subframe's own source (a friend
// of the chosen account, a tweet of the chosen source), or a sample when it has none, laid out
// by the text frames' own layout functions as cards for the card renderers.

// A friend with a birthday, tried at random as many times as there are friends; none when no try
// finds one.
std::optional<qsizetype> ChooseBirthdayFriend(const TFacebookFriends& friends,
                                              QRandomGenerator& random);
// With the banner wanted: a random tweet whose author's banner is cached (as many tries as
// there are tweets), else the first such tweet; otherwise, or without one, a random tweet. None
// for no tweets.
std::optional<qsizetype> ChooseTweet(const TTwitterTweets& tweets, bool banner,
                                     const std::function<bool(const TTwitterTweet&)>& bannerCached,
                                     QRandomGenerator& random);

// The samples shown when the source has nothing: a friend whose birthday is in three days, and
// a tweet written an hour before now. Their texts come from the language table.
TFacebookFriend SampleFriend(QDate today, const QString& firstName, const QString& lastName);
TTwitterTweet SampleTweet(TDateTime now, const QString& screenName, const QString& text);

struct BirthdayPreviewInput {
    BirthdaySettings settings;
    BirthdayTexts texts;
    QStringList monthNames;  // January first
    QString imagesFolder;
    QDate today;
};
// The friend's month header and card side by side, at the top left of an empty frame.
QList<TImageLayout> BirthdayPreviewLayouts(const TFacebookFriend& friend_,
                                           const BirthdayPreviewInput& input);

struct TweetPreviewInput {
    TweetSettings settings;
    QString imagesFolder;
    TDateTime now = 0;
};
// The tweet's card at the top left of an empty frame.
QList<TImageLayout> TweetPreviewLayouts(const TTwitterTweet& tweet, const TweetPreviewInput& input);

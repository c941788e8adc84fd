#pragma once

#include "FrameLayouts.h"
#include "TextSettings.h"

#include <QPoint>
#include <QRect>

struct TweetLayoutInput {
    TweetSettings settings;
    QRect frame;  // virtual-screen coordinates
    QPoint virtualOffset;
    QString imagesFolder;  // where the authors' pictures are cached
    TDateTime now = 0;
};

// One tweet card for every cell of the frame's grid, each with the next tweet in turn (the shown
// flags of the source's list change); the tweets repeat when there are more cells than tweets.
// Empty when there is no tweet or no cell.
QList<TImageLayout> LayOutTweets(TTwitterTweets& tweets, const TweetLayoutInput& input);

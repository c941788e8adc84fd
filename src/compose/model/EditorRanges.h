#pragma once

#include "TSafeRegistry.h"

// The numeric values of a frame, its background and its subframes that have a range: the range
// the frame and subframe editors offer. A store can hold other values (an import, an older
// version, a hand edit); they are read as the nearer end of the range, so that no stored number
// can make the composer loop, allocate without bound or hide what it draws. Codes that are only
// compared (background and subframe types, the data source choices) and colours have no range.
enum class RangedValue {
    FrameLeft,
    FrameTop,
    FrameWidth,
    FrameHeight,
    BackgroundPhotoOpacity,
    BackgroundDataSourceOpacity,
    PhotoMode,
    NumberOfPhotos,
    InstagramNumberOfPhotos,  // an Instagram photos subframe offers fewer
    PhotoJitter,
    PhotoRotation,
    PhotoOpacity,
    LabelAlignment,
    CardLayout,
    CardOpacity,
    CardBackgroundOpacity,
    CardNameOpacity,
    CardInfoOpacity,
    CardTweetOpacity,
    CardDateOpacity,
    CardAvatarOpacity,
    RssMaximumItems,
    RssPhotosPercent,
};

// The value read from the key and brought into its range; fallback when it is absent or of
// another kind.
int ReadInEditorRange(TSafeRegistry& key, RangedValue value, int fallback);

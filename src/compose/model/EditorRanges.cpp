#include "EditorRanges.h"

#include <algorithm>
#include <array>

namespace {

struct EditorRange {
    RangedValue value;
    const char* name;  // the value's name in its key
    int minimum;       // both ends included
    int maximum;
};

// In the order of RangedValue. The frame's place and size have no editor range (the frame is
// placed by moving and sizing its window): they are held to the coordinates a display can have,
// 16-bit as X11 counts them.
constexpr std::array<EditorRange, 23> Ranges = {{
    {RangedValue::FrameLeft, "left", -32768, 32767},
    {RangedValue::FrameTop, "top", -32768, 32767},
    {RangedValue::FrameWidth, "width", 1, 32767},
    {RangedValue::FrameHeight, "height", 1, 32767},
    {RangedValue::BackgroundPhotoOpacity, "backgroundPhotoOpacity", 0, 255},
    {RangedValue::BackgroundDataSourceOpacity, "backgroundDataSourceOpacity", 20, 255},
    {RangedValue::PhotoMode, "photoMode", 0, 2},
    {RangedValue::NumberOfPhotos, "numberOfPhotos", 1, 100},
    {RangedValue::InstagramNumberOfPhotos, "numberOfPhotos", 1, 30},
    {RangedValue::PhotoJitter, "random", 0, 100},
    {RangedValue::PhotoRotation, "rotation", 0, 360},
    {RangedValue::PhotoOpacity, "opacity", 20, 255},
    {RangedValue::LabelAlignment, "alignment", 0, 2},
    {RangedValue::CardLayout, "Layout", 0, 1},
    {RangedValue::CardOpacity, "Opacity", 0, 255},
    {RangedValue::CardBackgroundOpacity, "BackgroundOpacity", 0, 255},
    {RangedValue::CardNameOpacity, "NameOpacity", 0, 255},
    {RangedValue::CardInfoOpacity, "InfoOpacity", 0, 255},
    {RangedValue::CardTweetOpacity, "tweetOpacity", 0, 255},
    {RangedValue::CardDateOpacity, "DateOpacity", 0, 255},
    {RangedValue::CardAvatarOpacity, "avatarOpacity", 0, 255},
    {RangedValue::RssMaximumItems, "rssMaximumItems", 1, 101},
    {RangedValue::RssPhotosPercent, "rssPhototsPercent", 10, 100},
}};

constexpr bool InEnumOrder() {
    for (std::size_t i = 0; i < Ranges.size(); ++i)
        if (Ranges[i].value != RangedValue(i) || Ranges[i].minimum > Ranges[i].maximum)
            return false;
    return true;
}
static_assert(InEnumOrder(), "one row per RangedValue, in its order, each range not empty");

}  // namespace

int ReadInEditorRange(TSafeRegistry& key, RangedValue value, int fallback) {
    const EditorRange& range = Ranges[std::size_t(value)];
    return std::clamp(key.IntegerOr(QLatin1String(range.name), fallback), range.minimum,
                      range.maximum);
}

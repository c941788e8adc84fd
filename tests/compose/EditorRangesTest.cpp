// Stored numbers outside the ranges the editors offer, written to the real store and read through
// the frame model's keys as a cycle reads them.
#include "BackgroundPlan.h"
#include "FrameModel.h"
#include "PhotoSettings.h"
#include "TextSettings.h"

#include "TempProfile.h"
#include "TestStore.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Desktop frames live under the DesktopBackground\Frames key, which Frame spells out for the frame
// {F}.
constexpr OutputMode Desktop = OutputMode::DesktopBackground;
const QString Frame = "DesktopBackground\\Frames\\{F}";

// The frame's subframes, one of each kind whose values have ranges, in this order.
enum SubFrameIndex { Photos, Instagram, Tweets, Birthdays, Rss };

using Reader = std::function<int(TFrameLayout&)>;

TSafeRegistry& TypeKey(TFrameLayout& frame, SubFrameIndex index) {
    // Dereferences the type key without checking it, so it is only used on subframes whose type
    // key the model opened.
    return *frame.subFrames[index].keys.typeKey;
}

PhotoSettings Photo(TFrameLayout& frame, SubFrameIndex index) {
    const TSubFrame& subFrame = frame.subFrames[index];
    // The subframe's type is passed along because ranges can depend on it: a stored numberOfPhotos
    // of 100 reads as 100 for the type-3 subframe but as 30 for the type-2 one.
    return ReadPhotoSettings(*subFrame.keys.photosKey, subFrame.type);
}

}  // namespace

TEST(EditorRanges, StoredNumbersAreReadWithinTheEditorsRanges) {
    TempProfile profile;
    // The frame and all of its keys are written before the model loads, so that every key the
    // readers use exists and is opened at load.
    TestStore::AddFrame(Desktop, "{F}", true, {"{P}", "{I}", "{T}", "{B}", "{R}"});
    TestStore::Write(Frame + "\\Background", {{"type", 3}});
    TestStore::AddSubFrame("{P}", true, 3);
    TestStore::AddSubFrame("{I}", true, 2);
    TestStore::AddSubFrame("{T}", true, 7);
    TestStore::AddSubFrame("{B}", true, 0);
    TestStore::AddSubFrame("{R}", true, 5);
    // The settings keys must exist for photosKey and textsKey to be open; the photo and RSS
    // readers read through them.
    for (const char* photos :
         {"SubFrames\\{P}\\3\\GeneralPhotos", "SubFrames\\{I}\\2\\GeneralPhotos",
          "SubFrames\\{R}\\5\\GeneralTexts"})
        TestStore::Write(photos);
    FrameModel model(Desktop);
    // Loaded once; the cases below change the store after this, and the readers must still see
    // those writes through the same frame.
    model.LoadFrames();
    ASSERT_EQ(model.Frames().size(), 1);
    TFrameLayout& frame = model.Frames()[0];
    ASSERT_EQ(frame.subFrames.size(), 5);

    const Reader width = [](TFrameLayout& f) { return FrameRectangle(f).width(); };
    const Reader left = [](TFrameLayout& f) { return FrameRectangle(f).left(); };
    const Reader backgroundOpacity = [](TFrameLayout& f) {
        return ReadBackgroundPlan(*f.keys.backgroundKey).opacity;
    };
    const Reader count = [](TFrameLayout& f) { return Photo(f, Photos).numberOfPhotos; };
    const Reader instagramCount = [](TFrameLayout& f) {
        return Photo(f, Instagram).numberOfPhotos;
    };
    const Reader rotation = [](TFrameLayout& f) { return Photo(f, Photos).rotation; };
    const Reader opacity = [](TFrameLayout& f) { return Photo(f, Photos).opacity; };
    const Reader jitter = [](TFrameLayout& f) { return Photo(f, Photos).jitter; };
    const Reader mode = [](TFrameLayout& f) { return Photo(f, Photos).photoMode; };
    const Reader cardOpacity = [](TFrameLayout& f) {
        return ReadTweetSettings(TypeKey(f, Tweets)).opacity;
    };
    const Reader tweetOpacity = [](TFrameLayout& f) {
        return ReadTweetSettings(TypeKey(f, Tweets)).tweetOpacity;
    };
    const Reader layout = [](TFrameLayout& f) {
        return ReadTweetSettings(TypeKey(f, Tweets)).layout;
    };
    const Reader infoOpacity = [](TFrameLayout& f) {
        return ReadBirthdaySettings(TypeKey(f, Birthdays)).infoOpacity;
    };
    const Reader rssItems = [](TFrameLayout& f) {
        return ReadRssSettings(TypeKey(f, Rss)).maximumItems;
    };
    const Reader rssPercent = [](TFrameLayout& f) {
        return ReadRssSettings(TypeKey(f, Rss)).photosPercent;
    };
    const Reader alignment = [](TFrameLayout& f) {
        return ReadLabelSettings(*f.subFrames[Rss].keys.textsKey).alignment;
    };

    struct Case {
        QString key;
        const char* name;
        int stored;
        Reader read;
        int expected;
    };
    const QString photos = "SubFrames\\{P}\\3\\GeneralPhotos";
    // Each case stores a value and expects the reader to return it clamped. For example, width
    // clamps 2147483647 to 32767 and 0 to 1, left clamps the lowest int to -32768, photo and
    // background opacity floor at 20 while TweetOpacity floors at 0, and rssMaximumItems caps 1000
    // at 101.
    const std::vector<Case> cases = {
        {Frame, "width", 2147483647, width, 32767},
        {Frame, "width", 0, width, 1},
        {Frame, "width", 1280, width, 1280},
        {Frame, "left", -2147483647 - 1, left, -32768},
        {Frame, "left", -1280, left, -1280},
        {Frame + "\\Background", "backgroundDataSourceOpacity", 0, backgroundOpacity, 20},
        {Frame + "\\Background", "backgroundDataSourceOpacity", 1000, backgroundOpacity, 255},
        {photos, "numberOfPhotos", 2147483647, count, 100},
        {photos, "numberOfPhotos", 0, count, 1},
        {photos, "numberOfPhotos", 100, count, 100},
        {"SubFrames\\{I}\\2\\GeneralPhotos", "numberOfPhotos", 100, instagramCount, 30},
        {photos, "rotation", 2147483647, rotation, 360},
        {photos, "rotation", -90, rotation, 0},
        {photos, "rotation", 10, rotation, 10},
        {photos, "opacity", 300, opacity, 255},
        {photos, "opacity", 0, opacity, 20},
        {photos, "opacity", 128, opacity, 128},
        {photos, "random", 5000, jitter, 100},
        {photos, "photoMode", 7, mode, 2},
        {photos, "photoMode", -1, mode, 0},
        {"SubFrames\\{T}\\7", "Opacity", 300, cardOpacity, 255},
        {"SubFrames\\{T}\\7", "TweetOpacity", -1, tweetOpacity, 0},
        {"SubFrames\\{T}\\7", "layout", 5, layout, 1},
        {"SubFrames\\{B}\\0", "InfoOpacity", 999, infoOpacity, 255},
        {"SubFrames\\{R}\\5", "rssMaximumItems", 1000, rssItems, 101},
        {"SubFrames\\{R}\\5", "rssMaximumItems", 0, rssItems, 1},
        {"SubFrames\\{R}\\5", "rssPhototsPercent", 0, rssPercent, 10},
        {"SubFrames\\{R}\\5", "rssPhototsPercent", 250, rssPercent, 100},
        {"SubFrames\\{R}\\5\\GeneralTexts", "alignment", 9, alignment, 2},
    };
    // The cases run in order against one store, so earlier writes to other names stay in place,
    // and each read depends only on the latest value of its own name.
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2 = %3").arg(c.key, c.name).arg(c.stored).toStdString());
        TestStore::Write(c.key, {{c.name, c.stored}});
        EXPECT_EQ(c.read(frame), c.expected);
    }
}

// A like given from the desktop reaches every laid-out copy of the photo once: a second like of a
// copy that shows it already changes nothing, and a count never goes below 0.
#include "LayoutLikes.h"

#include <gtest/gtest.h>

namespace {

TImageLayout Showing(const QString& objectId, int likes, bool userLikes) {
    TImageLayout layout;
    layout.facebookPhoto.object_id = objectId;
    layout.facebookPhoto.like_count = likes;
    layout.facebookPhoto.user_likes = userLikes;
    return layout;
}

}  // namespace

TEST(LayoutLikes, EveryCopyOfThePhotoFollowsTheLikeOnce) {
    TFrameLayouts frames(2);
    frames[0].subFrames.resize(1);
    frames[0].subFrames[0].imageLayouts = {Showing("o1", 3, false), Showing("o2", 5, false)};
    frames[1].subFrames.resize(2);
    frames[1].subFrames[1].imageLayouts = {Showing("o1", 3, false), Showing("o1", 4, true)};

    EXPECT_EQ(ApplyFacebookLikeToLayouts(frames, "o1", true), 2);
    const auto state = [&](int frame, int subFrame, int layout) {
        const TFacebookPhoto& photo =
            frames[frame].subFrames[subFrame].imageLayouts[layout].facebookPhoto;
        return std::pair(photo.user_likes, photo.like_count);
    };
    EXPECT_EQ(state(0, 0, 0), std::pair(true, 4));
    EXPECT_EQ(state(0, 0, 1), std::pair(false, 5));  // another photo
    EXPECT_EQ(state(1, 1, 0), std::pair(true, 4));
    EXPECT_EQ(state(1, 1, 1), std::pair(true, 4));  // liked already: as it was

    EXPECT_EQ(ApplyFacebookLikeToLayouts(frames, "o1", true), 0);
    EXPECT_EQ(ApplyFacebookLikeToLayouts(frames, "o1", false), 3);
    EXPECT_EQ(state(1, 1, 1), std::pair(false, 3));

    TFacebookPhoto odd;  // a count that came in as 0 while the user likes it
    odd.user_likes = true;
    EXPECT_TRUE(ApplyFacebookLike(odd, false));
    EXPECT_EQ(odd.like_count, 0);
}

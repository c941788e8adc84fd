/*
 * Applies the user's like or unlike to stored photo records, either to one record or to every
 * matching copy across frames, subframes and image layouts.
 */
#include "LayoutLikes.h"

bool ApplyFacebookLike(TFacebookPhoto& photo, bool liked) {
    if (photo.user_likes == liked) return false;
    photo.user_likes = liked;
    // Unliking at count 0 keeps the count at 0.
    photo.like_count = std::max(0, photo.like_count + (liked ? 1 : -1));
    return true;
}

int ApplyFacebookLikeToLayouts(TFrameLayouts& frames, const QString& objectId, bool liked) {
    int changed = 0;
    for (TFrameLayout& frame : frames)
        for (TSubFrame& subFrame : frame.subFrames)
            for (TImageLayout& layout : subFrame.imageLayouts)
                if (layout.facebookPhoto.object_id == objectId &&
                    ApplyFacebookLike(layout.facebookPhoto, liked))
                    ++changed;
    return changed;
}

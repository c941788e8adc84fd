/*
 * Sends an image layout to the renderer of its kind, passing only the info part that renderer
 * reads.
 */
#include "RenderLayout.h"

#include "RenderBirthdayCard.h"
#include "RenderMonthHeader.h"
#include "RenderRssPicture.h"
#include "RenderTweetCard.h"

QImage RenderLayout(const TImageLayout& layout, const PhotoLoading& loading) {
    switch (layout.kind) {
        case LayoutKind::TweetCard:
            return RenderTweetCard(layout.tweetInfo, loading);
        case LayoutKind::BirthdayCard:
            return RenderBirthdayCard(layout.birthdayInfo, loading);
        case LayoutKind::TextBlock:
            // Month headers load no pictures, so they get no loading.
            return RenderMonthHeader(layout.textBlockInfo);
        case LayoutKind::RssPicture:
            return RenderRssPicture(layout.rssPhotoInfo, loading);
        case LayoutKind::Photo:
            // Photo leaves the switch, so it and any value outside the listed kinds reach
            // RenderPhoto, which takes the whole layout.
            break;
    }
    return RenderPhoto(layout, loading);
}

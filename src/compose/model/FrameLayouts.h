#pragma once

#include "ComputerPhotoRecords.h"
#include "FacebookRecords.h"
#include "FrameStore.h"
#include "InstagramRecords.h"
#include "RssRecords.h"
#include "TwitterRecords.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

// The run-time records of the frames of one output: plain values, copied whole to the workers
// that render them. Open keys are shared, and read afresh at each use.

// The photo part of an image layout: everything a worker needs to render one photo.
struct TPhotoInfo {
    int photoMode = 0;      // 0 polaroid, 1 grid, 2 framed
    QString photoFile;      // full path of the cached picture
    QString captionText;    // written on a polaroid
    QImage templateBitmap;  // the polaroid template (implicitly shared)
    QRect templatePhoto;    // where the photo goes in the template, in template pixels
    QRect templateText;     // where the caption goes
    int renderWidth = 0;
    int renderHeight = 0;
    int rotation = 0;  // degrees
    int opacity = 255;
    int cell = 0;              // grid cell edge
    int borderWidth = 0;       // framed
    quint32 borderColour = 0;  // 0x00BBGGRR
    bool borderColourEnabled = false;
    bool borderColourFromPhoto = false;
    QRect frameRect;  // virtual-screen coordinates the photo must stay inside
    QString fontName = QStringLiteral("Tahoma");
    bool grayscale = false;
    bool forceSquare = false;
};

// A tweet card: the tweet, how it is drawn, and where the author's pictures are cached.
struct TTwitterTweetLayoutInfo {
    TTwitterTweet tweet;
    QString displayText;  // the tweet's text as the card shows it
    QString dateText;     // how long ago it was written
    QString fontName = QStringLiteral("tahoma");
    quint32 backgroundColour = 0;  // 0x00BBGGRR each
    quint32 nameColour = 0;
    quint32 tweetColour = 0;
    quint32 dateColour = 0;
    int layout = 0;  // 0 small, 1 large
    int opacity = 255;
    int backgroundOpacity = 255;
    int nameOpacity = 255;
    int tweetOpacity = 255;
    int dateOpacity = 255;
    int avatarOpacity = 255;
    bool grayscale = false;
    bool banner = false;
    QString imagesFolder;  // the Twitter images folder, with a trailing separator
};

// A birthday card: the friend, the texts to show and how they are drawn.
struct TFacebookBirthdayLayoutInfo {
    TFacebookFriend friend_;
    QString name;  // first, middle and last names
    quint32 backgroundColour = 0;
    quint32 nameColour = 0;
    quint32 infoColour = 0;
    quint32 dateColour = 0;
    int layout = 0;  // 0 small, 1 large
    int opacity = 255;
    int backgroundOpacity = 255;
    int nameOpacity = 255;
    int infoOpacity = 255;
    int dateOpacity = 255;
    int avatarOpacity = 255;
    QString fontName = QStringLiteral("tahoma");
    QString ageText;  // "Turns 30", with the age filled in
    QString dayText;  // "Today", "In 3 days", ...
    int dayOfMonth = 0;
    bool grayscale = false;
    QString avatarFile;  // the cached square picture; empty when it is not cached
};

// A coloured block with one line of text (the month header of the birthday cards).
struct TSimpleBackgroundAndTextPhotoInfo {
    QString text;
    int cardWidth = 0;
    int cardHeight = 0;
    quint32 backgroundColour = 0;
    quint32 textColour = 0;
    int opacity = 255;
    int backgroundOpacity = 255;
    int textOpacity = 255;
    int fontHeight = 80;
    QString fontName = QStringLiteral("tahoma");
    bool grayscale = false;
};

// The picture beside an RSS row.
struct TRSSPhotoInfo {
    QStringList files;  // the item's cached pictures, full paths
    int left = 0;       // window coordinates
    int top = 0;
    int width = 0;
    int height = 0;
};

// What an image layout shows; the number is the stored kind.
enum class LayoutKind : quint8 {
    Photo = 0,
    RssPicture = 3,
    BirthdayCard = 4,
    TextBlock = 5,
    TweetCard = 6,
};

enum class LayoutStatus : quint8 { Waiting = 0, WithWorker = 1, Done = 2 };

// One picture of a subframe: a photo, a card or a text block.
struct TImageLayout {
    QString caption;  // the picture's hint
    int left = 0;     // window coordinates of the top-left corner
    int top = 0;
    int rank = 0;           // appearance rank
    int size = 0;           // edge of the square cell reserved for it
    qint64 photoBytes = 0;  // the photo file's size, which its decoding time follows
    bool randomPlacement = false;
    LayoutKind kind = LayoutKind::Photo;
    TPhotoInfo photo;
    // Only the record of the subframe's source type is filled.
    TFacebookPhoto facebookPhoto;
    TInstagramPhoto instagramPhoto;
    TComputerPhoto computerPhoto;
    TRSSItem rssItem;
    TPinterestRSSItem pinterestItem;
    TTwitterTweetLayoutInfo tweetInfo;
    TFacebookBirthdayLayoutInfo birthdayInfo;
    TSimpleBackgroundAndTextPhotoInfo textBlockInfo;
    TRSSPhotoInfo rssPhotoInfo;
    LayoutStatus status = LayoutStatus::Waiting;
};

// One text label of a subframe (trends and RSS rows).
struct TLabelLayout {
    TTwitterTrendsTrend trend;
    TRSSItem rssItem;
};

// The subframe types, the value "type" of a subframe's key.
enum SubFrameType : int {
    FacebookBirthdaysSubFrame = 0,
    FacebookPhotosSubFrame = 1,
    InstagramPhotosSubFrame = 2,
    ComputerPhotosSubFrame = 3,
    TwitterTrendsSubFrame = 4,
    RssSubFrame = 5,
    PinterestPhotosSubFrame = 6,
    TwitterTweetsSubFrame = 7,
};

struct TSubFrame {
    QString keyName;  // the subframe's GUID
    int type = 0;     // as loaded
    OpenedSubFrame keys;
    QList<TImageLayout> imageLayouts;
    QList<TLabelLayout> labelLayouts;
};

struct TFrameLayout {
    QString keyName;  // the frame's key name below the output's Frames key
    OpenedFrame keys;
    QList<TSubFrame> subFrames;  // in the order of subFramesOrder
    int currentSubFrame = -1;
    bool idle = true;             // shows a complete subframe, or nothing, and may move on
    bool backgroundReady = true;  // no background work pending
};
using TFrameLayouts = QList<TFrameLayout>;

// The workers' text cards drawn for real with the installed fonts, checked by their pixels.
#include "RenderLayout.h"
#include "ScaledPhotoCache.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Loading without a cache, the same values as the photo tests use.
const PhotoLoading NoRetries{1, 0, nullptr};

// A solid picture saved under a cache name (base name plus extension) in the folder.
void SavePicture(const QTemporaryDir& folder, const QString& name, QSize size, QColor colour) {
    // ASSERT_TRUE here only leaves this helper, so a failed save shows up as a failure while the
    // test goes on.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(folder.filePath(name)));
}

// The colour of a pixel, compared within the rounding of premultiplied alpha.
::testing::AssertionResult Near(const QImage& image, QPoint at, QColor expected, int slack = 3) {
    // Returning an AssertionResult lets a failure print where it looked and both colours as
    // #AARRGGBB. The slack covers rounding through premultiplied alpha.
    const QColor actual = image.pixelColor(at);
    const int diff = std::max(
        {std::abs(actual.red() - expected.red()), std::abs(actual.green() - expected.green()),
         std::abs(actual.blue() - expected.blue()), std::abs(actual.alpha() - expected.alpha())});
    if (diff <= slack) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "at (" << at.x() << "," << at.y() << ") "
           << actual.name(QColor::HexArgb).toStdString() << " instead of "
           << expected.name(QColor::HexArgb).toStdString();
}

// Whether some pixel inside the rectangle has about the colour (text drawn there).
bool HasColour(const QImage& image, const QRect& rect, QColor colour) {
    // The rectangle's edges are inclusive. Each of red, green and blue must be within 29 and alpha
    // is not compared, so anti-aliased text on a translucent card still counts.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) < 30 &&
                std::abs(c.green() - colour.green()) < 30 &&
                std::abs(c.blue() - colour.blue()) < 30)
                return true;
        }
    return false;
}

TImageLayout TweetCard(const QTemporaryDir& folder, int layout) {
    // Colours are 0x00BBGGRR values. The avatar and banner are looked up by their cache names in
    // imagesFolder, which therefore ends with a slash. Opacity 220 applies to the background.
    TImageLayout card;
    card.kind = LayoutKind::TweetCard;
    TTwitterTweetLayoutInfo& info = card.tweetInfo;
    info.layout = layout;
    info.fontName = "dejavu sans";
    info.tweet.user.screen_name = "author";
    info.tweet.user.avatar_cache_name = "AVATAR";
    info.tweet.user.banner_cache_name = "BANNER";
    info.displayText = "A tweet long enough to wrap over more than one line of the card";
    info.dateText = "1d 2h";
    info.backgroundColour = 0x102030;  // red 0x30, green 0x20, blue 0x10
    info.nameColour = 0x00FF00;
    info.tweetColour = 0xFFFFFF;
    info.dateColour = 0xFF0000;  // blue
    info.backgroundOpacity = 220;
    info.imagesFolder = folder.path() + "/";
    return card;
}

// An RSS row's picture box of 50x100 over a 200x100 picture, red on its left half and blue on
// its right, saved in the folder; no files when it could not be saved.
TImageLayout RssPictureOfRedAndBlueHalves(const QTemporaryDir& folder) {
    // The halves are saved as PNG so the colours at the sides stay exact.
    QImage halves(200, 100, QImage::Format_RGB32);
    halves.fill(Qt::red);
    QPainter(&halves).fillRect(100, 0, 100, 100, Qt::blue);
    TImageLayout layout;
    layout.kind = LayoutKind::RssPicture;
    // When the save fails, rssPhotoInfo keeps its default and lists no files, which the tests
    // assert on before drawing. The last two values give the box as 50 wide and 100 high; the
    // cache test widens it by changing `width`.
    if (halves.save(folder.filePath("p.png")))
        layout.rssPhotoInfo = {{folder.filePath("p.png")}, 0, 0, 50, 100};
    return layout;
}

}  // namespace

TEST(RenderTextCards, ATweetCardHasItsBackgroundAvatarAndTexts) {
    QTemporaryDir folder;
    SavePicture(folder, "AVATAR.png", {48, 48}, QColor(0, 200, 0));
    SavePicture(folder, "BANNER.jpg", {600, 200}, QColor(200, 0, 0));
    struct Case {
        const char* name;
        int layout;
        QSize size;
        int gap, avatar;
    };
    for (const Case& c :
         {Case{"small", 0, {220, 110}, 2, 32}, Case{"large", 1, {320, 160}, 4, 72}}) {
        SCOPED_TRACE(c.name);
        // For layout 0 the gap is 2 pixels and the avatar edge 32; for layout 1 they are 4 and 72.
        const QImage card = RenderLayout(TweetCard(folder, c.layout), NoRetries);
        ASSERT_EQ(card.size(), c.size);
        const QPoint corner(c.size.width() - 1, c.size.height() - 1);
        // Background 0x102030 read as 0x00BBGGRR is red 0x30, green 0x20, blue 0x10, shown at
        // alpha 220 in the bottom-right corner.
        EXPECT_TRUE(Near(card, corner, QColor(0x30, 0x20, 0x10, 220)));
        // The avatar from (g, g), resized to its edge.
        EXPECT_TRUE(Near(card, {c.gap, c.gap}, QColor(0, 200, 0)));
        // The avatar covers gap to gap + avatar − 1 on each axis. One pixel past that on the right
        // is no longer avatar green.
        EXPECT_TRUE(Near(card, {c.gap + c.avatar - 1, c.gap + c.avatar - 1}, QColor(0, 200, 0)));
        EXPECT_FALSE(Near(card, {c.gap + c.avatar + 1, c.gap}, QColor(0, 200, 0)));
        // The name beside the avatar, the tweet below it.
        EXPECT_TRUE(HasColour(card, {c.avatar + 2 * c.gap, c.gap, 100, c.avatar / 2}, Qt::green));
        // The tweet text lies below the avatar row, inside the gap-wide margin, and the date lies
        // in the right half of the avatar row. The date colour 0xFF0000 is blue in 0x00BBGGRR.
        EXPECT_TRUE(HasColour(card,
                              QRect(QPoint(c.gap, c.avatar + 2 * c.gap),
                                    QPoint(c.size.width() - c.gap, c.size.height() - c.gap)),
                              Qt::white));
        EXPECT_TRUE(
            HasColour(card, {c.size.width() / 2, c.gap, c.size.width() / 2, c.avatar}, Qt::blue));
    }
}

TEST(RenderTextCards, BannerOpacityAndGrayChangeTheWholeTweetCard) {
    QTemporaryDir folder;
    SavePicture(folder, "AVATAR.png", {48, 48}, QColor(0, 200, 0));
    // The banner is saved as PNG here, as a JPEG in the test above, and found either way by its
    // cache name.
    SavePicture(folder, "BANNER.png", {600, 200}, QColor(200, 0, 0));

    TImageLayout banner = TweetCard(folder, 0);
    banner.tweetInfo.banner = true;
    // The banner covers the background up to the far corner, in its red at the card's alpha of
    // 220.
    EXPECT_TRUE(Near(RenderLayout(banner, NoRetries), {219, 109}, QColor(200, 0, 0, 220)));

    // The whole card at 155 takes 100 from every alpha.
    TImageLayout faded = TweetCard(folder, 0);
    // Opacity 155 lowers every alpha by 100: the background goes from 220 to 120 and the opaque
    // avatar from 255 to 155.
    faded.tweetInfo.opacity = 155;
    const QImage fadedCard = RenderLayout(faded, NoRetries);
    EXPECT_TRUE(Near(fadedCard, {219, 109}, QColor(0x30, 0x20, 0x10, 120)));
    EXPECT_TRUE(Near(fadedCard, {5, 5}, QColor(0, 200, 0, 155)));

    TImageLayout gray = TweetCard(folder, 0);
    gray.tweetInfo.grayscale = true;
    const QColor avatar = RenderLayout(gray, NoRetries).pixelColor(5, 5);
    // Grayscale makes the avatar's channels exactly equal.
    EXPECT_EQ(avatar.red(), avatar.green());
    EXPECT_EQ(avatar.green(), avatar.blue());

    // Pictures that are not there leave the plain background.
    QTemporaryDir empty;
    // In an empty folder neither the avatar nor the banner exists. The avatar's place at (5, 5)
    // shows the background colour, like the corner does.
    TImageLayout bare = TweetCard(empty, 0);
    bare.tweetInfo.banner = true;
    const QImage bareCard = RenderLayout(bare, NoRetries);
    ASSERT_EQ(bareCard.size(), QSize(220, 110));
    EXPECT_TRUE(Near(bareCard, {219, 109}, QColor(0x30, 0x20, 0x10, 220)));
    EXPECT_TRUE(Near(bareCard, {5, 5}, QColor(0x30, 0x20, 0x10, 220)));
}

TEST(RenderTextCards, ABirthdayCardShowsTheFriendAndTheDay) {
    QTemporaryDir folder;
    SavePicture(folder, "friend.png", {50, 50}, QColor(0, 0, 220));
    struct Case {
        const char* name;
        int layout;
        QSize size;
        QPoint avatar;
        QRect day;
    };
    // The day's rectangle must contain the date in green. The avatar, 50 pixels square, sits at
    // (5, 5) on the 60-high card and at (5, 35) on the 120-high one.
    const Case cases[] = {{"small", 0, {180, 60}, {5, 5}, {120, 10, 55, 45}},
                          {"large", 1, {180, 120}, {5, 35}, {110, 35, 65, 50}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TImageLayout layout;
        layout.kind = LayoutKind::BirthdayCard;
        TFacebookBirthdayLayoutInfo& info = layout.birthdayInfo;
        info.layout = c.layout;
        info.fontName = "dejavu sans";
        info.name = "Ada Lovelace";
        info.ageText = "Turns 30";
        info.dayText = "Tomorrow";
        info.dayOfMonth = 28;
        // 0x603902 as 0x00BBGGRR is red 0x02, green 0x39, blue 0x60, which is what the top-right
        // corner is checked against. 0x00FFFF is yellow (red and green full).
        info.backgroundColour = 0x603902;
        info.nameColour = 0xFFFFFF;
        info.infoColour = 0x00FFFF;
        info.dateColour = 0x00FF00;
        info.backgroundOpacity = 255;
        info.avatarFile = folder.filePath("friend.png");
        const QImage card = RenderLayout(layout, NoRetries);
        ASSERT_EQ(card.size(), c.size);
        EXPECT_TRUE(Near(card, {c.size.width() - 1, 0}, QColor(0x02, 0x39, 0x60)));
        // Pixels 1 and 49 in from the avatar's origin stay inside the 50 × 50 picture and off its
        // edge.
        EXPECT_TRUE(Near(card, c.avatar + QPoint(1, 1), QColor(0, 0, 220)));
        EXPECT_TRUE(Near(card, c.avatar + QPoint(49, 49), QColor(0, 0, 220)));
        EXPECT_TRUE(HasColour(card, c.day, Qt::green));
        EXPECT_TRUE(HasColour(card, card.rect(), Qt::yellow));  // the info texts
        EXPECT_TRUE(HasColour(card, card.rect(), Qt::white));   // the name
    }
}

TEST(RenderTextCards, AMonthHeaderCentresItsTextOnTheBackground) {
    TImageLayout layout;
    layout.kind = LayoutKind::TextBlock;
    TSimpleBackgroundAndTextPhotoInfo& info = layout.textBlockInfo;
    info.text = "September";
    info.cardWidth = 180;
    info.cardHeight = 60;
    info.backgroundColour = 0x000080;  // dark red
    info.textColour = 0xFFFFFF;
    info.backgroundOpacity = 200;
    info.fontHeight = 80;
    info.fontName = "dejavu sans";
    // No loading argument is passed; the block has no picture to load.
    const QImage header = RenderLayout(layout);
    ASSERT_EQ(header.size(), QSize(180, 60));
    // 0x000080 is red 0x80, shown at alpha 200 in both opposite corners.
    EXPECT_TRUE(Near(header, {0, 0}, QColor(0x80, 0, 0, 200)));
    EXPECT_TRUE(Near(header, {179, 59}, QColor(0x80, 0, 0, 200)));
    // The text keeps clear of the edges.
    EXPECT_TRUE(HasColour(header, {40, 15, 100, 30}, Qt::white));
    // fontHeight 80 exceeds the 60-pixel card height. The text must still sit in the middle, and
    // no white may fall in the 8-pixel strips at the left and right edges.
    EXPECT_FALSE(HasColour(header, {0, 0, 8, 60}, Qt::white));
    EXPECT_FALSE(HasColour(header, {172, 0, 8, 60}, Qt::white));
}

TEST(RenderTextCards, AnRssPictureCoversItsBoxCentred) {
    QTemporaryDir folder;
    TImageLayout layout = RssPictureOfRedAndBlueHalves(folder);
    ASSERT_FALSE(layout.rssPhotoInfo.files.isEmpty());
    const QImage picture = RenderLayout(layout, NoRetries);
    ASSERT_EQ(picture.size(), QSize(50, 100));
    // The 200 × 100 picture needs no scaling to cover a 50 × 100 box, so its centred columns
    // 75–124 show. The box's columns 0–24 are red and 25–49 blue, and columns 3 and 46 keep clear
    // of the seam and the edges.
    EXPECT_TRUE(Near(picture, {3, 50}, Qt::red, 8));
    EXPECT_TRUE(Near(picture, {46, 50}, Qt::blue, 8));

    layout.rssPhotoInfo.files = {folder.filePath("missing.png")};
    // With no readable file the picture is null.
    EXPECT_TRUE(RenderLayout(layout, NoRetries).isNull());
}

// A picture of a service goes through the cache of scaled photos by its cache file, as a photo
// does: composed the same, and each box size its own picture.
TEST(RenderTextCards, AnRssPictureComesFromTheCacheAsItWasComposed) {
    QTemporaryDir folder;
    TImageLayout layout = RssPictureOfRedAndBlueHalves(folder);
    ASSERT_FALSE(layout.rssPhotoInfo.files.isEmpty());
    const QImage fresh = RenderLayout(layout, NoRetries);
    ScaledPhotoCache cache(folder.filePath("scaled/"));
    const PhotoLoading cached{1, 0, nullptr, &cache};
    // One cache file is written for the one box size.
    EXPECT_EQ(RenderLayout(layout, cached), fresh);
    EXPECT_EQ(QDir(folder.filePath("scaled/")).entryList(QDir::Files).size(), 1);

    ScaledPhotoCache nextRun(folder.filePath("scaled/"));
    // A new cache reads the file that the first one wrote, so only the colours away from the seam
    // are compared, with a tolerance.
    const QImage fromDisk = RenderLayout(layout, {1, 0, nullptr, &nextRun});
    ASSERT_EQ(fromDisk.size(), fresh.size());
    EXPECT_TRUE(Near(fromDisk, {3, 50}, Qt::red, 8));
    EXPECT_TRUE(Near(fromDisk, {46, 50}, Qt::blue, 8));

    layout.rssPhotoInfo.width = 80;
    // A box 80 wide is a different size, so the cache must give a picture of that size and not the
    // 50-wide one it already holds.
    EXPECT_EQ(RenderLayout(layout, cached).size(), QSize(80, 100));
}

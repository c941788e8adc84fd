// tilevista-render composing text subframes for real: a frame of RSS rows fed over 127.0.0.1 and
// a frame of tweet cards from the tweets' cache file, checked on the written picture.
#include "CacheFiles.h"
#include "DataFolders.h"
#include "FakeWebService.h"
#include "PictureCache.h"
#include "SourceCaches.h"
#include "TempProfile.h"
#include "TestStore.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

const QString FeedKey = QStringLiteral("{7E470000-0000-4000-8000-000000000001}");
const QString TweetsKey = QStringLiteral("{7E470000-0000-4000-8000-000000000002}");
const QString RssFrame = QStringLiteral("{7E470000-0000-4000-8000-0000000000F1}");
const QString TweetFrame = QStringLiteral("{7E470000-0000-4000-8000-0000000000F2}");
const QString RssSubFrame = QStringLiteral("{7E470000-0000-4000-8000-0000000000A1}");
const QString TweetSubFrame = QStringLiteral("{7E470000-0000-4000-8000-0000000000A2}");

QString OneMonitor(const TempProfile& profile) {
    const QString path = profile.Root() + "/screens.json";
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"screens":[{"name":"M","x":0,"y":0,"width":1920,"height":1080,)"
               R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
    return path;
}

void AddFrameAt(const QString& frame, const QString& subFrame, QRect rect) {
    TestStore::AddFrame(OutputMode::DesktopBackground, frame, true, {subFrame});
    TestStore::Write("DesktopBackground\\Frames\\" + frame, {{"left", rect.left()},
                                                             {"top", rect.top()},
                                                             {"width", rect.width()},
                                                             {"height", rect.height()}});
}

QByteArray Feed(const FakeWebService& web) {
    const QByteArray picture = web.Address("/picture.png").toUtf8();
    const auto item = [&](const char* title, const char* text) {
        return QByteArray("<item><title>") + title + "</title><link>http://news.example/" + title +
               "</link><description>" + text + "&lt;img src=\"" + picture +
               "\"&gt;</description></item>";
    };
    return "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>News</title>" +
           item("Headline", "Some words of the story") + item("Another", "More words here") +
           "</channel></rss>";
}

TTwitterTweets Tweets() {
    TTwitterTweets tweets;
    for (const char* name : {"first", "second", "third"}) {
        TTwitterTweet tweet;
        tweet.text = QString("The tweet of %1, long enough to wrap").arg(name);
        tweet.user.screen_name = name;
        tweet.created_at = NowAsTDateTime() - 0.5;
        tweets << tweet;
    }
    return tweets;
}

// Whether some pixel inside the rectangle is dark (label text, black on the white window).
bool HasDarkPixel(const QImage& image, const QRect& rect) {
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (qGray(image.pixel(x, y)) < 100) return true;
    return false;
}

bool AllOneColour(const QImage& image, const QRect& rect, QColor colour) {
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixelColor(x, y) != colour) return false;
    return true;
}

}  // namespace

TEST(RenderTextTool, RssRowsAndTweetCardsStandWhereTheirGridsPutThem) {
    TempProfile profile;
    FakeWebService web;
    web.Answer("/feed.xml", {.body = Feed(web)});
    const DataFolders folders = DataFolders::Under({}, profile.DataFolder());
    folders.CreateAll();
    // The items' picture is in the cache already, as a download before would have left it.
    QImage green(300, 300, QImage::Format_RGB32);
    green.fill(QColor(0, 160, 0));
    ASSERT_TRUE(green.save(folders.rssImages + MD5Name(web.Address("/picture.png")) + ".png"));
    ASSERT_TRUE(SaveValue(SourceCacheFile(TwitterTweetsSource, TweetsKey, {}, folders), Tweets()));

    // RSS: 600 x 400, two rows of (400 - 4) / 2 = 198 with a gap of 4, pictures 150 wide.
    TestStore::AddDataSource(FeedKey, RssSource, {{"url", web.Address("/feed.xml")}});
    AddFrameAt(RssFrame, RssSubFrame, {0, 0, 600, 400});
    TestStore::AddSubFrame(RssSubFrame, true, 5, FeedKey);
    TestStore::Write("SubFrames\\" + RssSubFrame + "\\5", {{"rssMaximumItems", 2}});
    // Tweets: 500 x 300 of small cards, 2 columns of 2, margins 28 and 38.
    TestStore::AddDataSource(TweetsKey, TwitterTweetsSource);
    AddFrameAt(TweetFrame, TweetSubFrame, {700, 0, 500, 300});
    TestStore::AddSubFrame(TweetSubFrame, true, 7, TweetsKey);
    TestStore::Write("SubFrames\\" + TweetSubFrame + "\\7",
                     {{"BackgroundColor", 0x0000C0}, {"BackgroundOpacity", 255}, {"Opacity", 255}});

    QProcess process;
    QProcessEnvironment environment = profile.Environment();
    environment.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + OneMonitor(profile));
    process.setProcessEnvironment(environment);
    const QString output = profile.Root() + "/picture.bmp";
    process.start(BuiltProgram("tilevista-render"), {"--output", output});
    ASSERT_TRUE(process.waitForFinished(120000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QImage picture(output);
    ASSERT_EQ(picture.size(), QSize(1920, 1080));

    // The RSS rows: a picture box at the left of each row, the labels' text beside it.
    const QColor pictureGreen(0, 160, 0);
    EXPECT_TRUE(AllOneColour(picture, {2, 2, 146, 194}, pictureGreen));
    EXPECT_TRUE(AllOneColour(picture, {2, 204, 146, 194}, pictureGreen));
    EXPECT_TRUE(AllOneColour(picture, {0, 198, 150, 4}, Qt::white));  // the gap between rows
    EXPECT_NE(picture.pixelColor(151, 100), pictureGreen);
    EXPECT_TRUE(HasDarkPixel(picture, {154, 0, 446, 99}));    // title, lower half of its half
    EXPECT_TRUE(HasDarkPixel(picture, {154, 99, 446, 99}));   // description
    EXPECT_TRUE(HasDarkPixel(picture, {154, 202, 446, 99}));  // second row's title
    EXPECT_FALSE(HasDarkPixel(picture, {0, 400, 700, 100}));  // nothing below the frame

    // The tweet cards: the background colour at the corners of the four cells, white between.
    const QColor card(0xC0, 0, 0);
    for (const QPoint cell :
         {QPoint(728, 38), QPoint(728, 150), QPoint(950, 38), QPoint(950, 150)}) {
        SCOPED_TRACE(cell.x() * 10000 + cell.y());
        EXPECT_EQ(picture.pixelColor(cell + QPoint(219, 109)), card);
        EXPECT_EQ(picture.pixelColor(cell + QPoint(219, 0)), card);
        EXPECT_EQ(picture.pixelColor(cell + QPoint(0, 109)), card);
        EXPECT_EQ(picture.pixelColor(cell + QPoint(-1, 50)), QColor(Qt::white));
        EXPECT_EQ(picture.pixelColor(cell + QPoint(220, 50)), QColor(Qt::white));
        EXPECT_EQ(picture.pixelColor(cell + QPoint(100, 110)), QColor(Qt::white));
    }
    EXPECT_TRUE(AllOneColour(picture, {700, 0, 500, 37}, Qt::white));  // the top margin
}

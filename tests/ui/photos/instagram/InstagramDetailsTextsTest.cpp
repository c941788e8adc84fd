// What the details window shows of a photo, without a window: the picture it takes from the
// cache and the one it fetches, the caption line, the author's photos and the like count.
#include "InstagramDetailsTexts.h"

#include "PictureCache.h"
#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TInstagramPhoto Photo() {
    TInstagramPhoto photo;
    photo.id = "m1";
    photo.user.id = "77";
    photo.user.username = "anna";
    photo.images.standard_resolution.url = "http://x.test/s.jpg";
    photo.images.low_resolution.url = "http://x.test/l.jpg";
    photo.images.thumbnail.url = "http://x.test/t.jpg";
    return photo;
}

// The largest cached rendition shows; the standard one is fetched whenever it is not cached.
TEST(InstagramDetailsTexts, TheLargestCachedPictureShowsAndTheStandardOneIsFetchedWhenMissing) {
    struct Case {
        const char* name;
        QStringList cached;  // addresses whose pictures are in the folder
        const char* shown;   // address shown, "" for none
        bool fetchStandard;
    };
    const Case cases[] = {
        {"all",
         {"http://x.test/s.jpg", "http://x.test/l.jpg", "http://x.test/t.jpg"},
         "http://x.test/s.jpg",
         false},
        {"low and thumbnail",
         {"http://x.test/l.jpg", "http://x.test/t.jpg"},
         "http://x.test/l.jpg",
         true},
        {"thumbnail", {"http://x.test/t.jpg"}, "http://x.test/t.jpg", true},
        {"none", {}, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString path = folder.path() + "/";
        for (const QString& address : c.cached) {
            QFile file(path + MD5Name(address) + ".jpg");
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("not empty");
        }
        // A failed download (an empty file) does not count as cached.
        QFile(path + MD5Name("http://x.test/s.jpg") + ".png").open(QIODevice::WriteOnly);
        const InstagramDetailsPicture picture = InstagramDetailsPictureOf(Photo(), path);
        const QString shown = QString::fromLatin1(c.shown);
        EXPECT_EQ(picture.shown, shown.isEmpty() ? QString() : path + MD5Name(shown) + ".jpg");
        EXPECT_EQ(picture.wanted, c.fetchStandard ? "http://x.test/s.jpg" : "");
    }
}

TEST(InstagramDetailsTexts, TheCaptionIsOneLineAndTheLikeIsCountedOnce) {
    TInstagramPhoto photo = Photo();
    photo.user.username = "an\r\nna\nb";
    const TDateTime now = 45000.0;
    photo.created_time = now - 3.0 / 24;
    EXPECT_EQ(InstagramDetailsCaption(photo, now), "an na b - 3 hours ago");

    photo.likes.count = 0;
    EXPECT_TRUE(ApplyLikeToPhoto(photo, true));
    EXPECT_FALSE(ApplyLikeToPhoto(photo, true));  // the echo of one's own like
    EXPECT_EQ(photo.likes.count, 1);
    EXPECT_TRUE(ApplyLikeToPhoto(photo, false));
    EXPECT_TRUE(ApplyLikeToPhoto(photo, true) && ApplyLikeToPhoto(photo, false));
    photo.user_has_liked = true;
    photo.likes.count = 0;  // a count the service gave too low never goes negative
    EXPECT_TRUE(ApplyLikeToPhoto(photo, false));
    EXPECT_EQ(photo.likes.count, 0);
}

TEST(InstagramDetailsTexts, TheAuthorsPhotosAreTheSourcesItemsByTheAuthorEachOnce) {
    TInstagramPhotos items;
    for (const auto& [id, author] : {std::pair{"a", "77"}, {"b", "5"}, {"c", "77"}, {"a", "77"}}) {
        TInstagramPhoto photo = Photo();
        photo.id = id;
        photo.user.id = author;
        items << photo;
    }
    QStringList ids;
    for (const TInstagramPhoto& photo : InstagramAuthorPhotos(items, "77")) ids << photo.id;
    EXPECT_EQ(ids, (QStringList{"a", "c"}));
    EXPECT_TRUE(InstagramAuthorPhotos(items, "").isEmpty());
    EXPECT_EQ(IndexOfMedia(items, "c"), 2);
    EXPECT_EQ(IndexOfMedia(items, "zz"), -1);
}

// Every link target survives the trip through a viewer's URL whole, whatever it holds.
TEST(InstagramDetailsTexts, ALinkTargetComesBackWholeFromTheViewersUrl) {
    struct Case {
        const char* word;
        const char* prefix;
        const char* target;
    };
    for (const Case& c :
         {Case{"https://example.org/a?b=1&c=\"2\"", "url_", "https://example.org/a?b=1&c=\"2\""},
          Case{"#a:b.", "hash_", "a:b"}, Case{"@anna", "at_", "anna"},
          Case{"ann@example.org", "email_", "ann@example.org"}}) {
        SCOPED_TRACE(c.word);
        const QString markup = ViewerLinkMarkup(QString::fromUtf8(c.word));
        const qsizetype start = markup.indexOf("href=\"") + 6;
        const QString href = markup.mid(start, markup.indexOf('"', start) - start);
        const QUrl url(href);
        ASSERT_TRUE(url.isValid()) << href.toStdString();
        const ViewerLink link = ViewerLinkOf(url);
        EXPECT_EQ(link.prefix, c.prefix);
        EXPECT_EQ(link.target, QString::fromUtf8(c.target));
    }
    EXPECT_TRUE(ViewerLinkOf(QUrl("javascript:x")).prefix.isEmpty());
}

}  // namespace

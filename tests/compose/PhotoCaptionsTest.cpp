/*
 * Checks the caption builders for computer, Facebook, Instagram and Pinterest photos, and the
 * polaroid texts of the last three. The computer, Facebook and Pinterest builders take a text
 * lookup called with a key and placeholders. Shown and the keyed lambda echo back what was asked,
 * so each test sees which texts a caption uses and with which values. Captions join their parts
 * with \r\n\r\n, which the tests split on to check each part.
 */
#include "PhotoCaptions.h"

#include "FileTree.h"

#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Shows which text was asked for, with its placeholders, as the language file would fill them.
QString Shown(const QString& key, const QStringList& placeholders) {
    // Only the last dot-separated part of the key is kept, so a key ending in .created with no
    // placeholders shows as [created].
    return "[" + key.section('.', -1) +
           (placeholders.isEmpty() ? "" : " " + placeholders.join(' ')) + "]";
}

}  // namespace

TEST(PhotoCaptions, AComputerPhotoShowsItsPathAndWhenItWasMade) {
    QTemporaryDir folder;
    const QString path = folder.filePath("trip/beach.jpg");
    const QDateTime made(QDate(2024, 5, 1), QTime(12, 30));
    // The file is written with a known time, so the caption has a creation time to fill in.
    WriteTestFile(path, "picture", made);
    const QString caption = ComputerPhotoCaption({.path = path, .sort_key = {}}, Shown);
    EXPECT_TRUE(caption.startsWith(path + "\r\n\r\n\r\n[created] ")) << caption.toStdString();
    // Something must follow the path, so the created part is more than its marker.
    EXPECT_FALSE(caption.mid(path.size()).trimmed().isEmpty());
    // A file that does not exist gets only its path, with no created part.
    EXPECT_EQ(ComputerPhotoCaption({.path = folder.filePath("gone.jpg"), .sort_key = {}}, Shown),
              folder.filePath("gone.jpg"));
}

TEST(PhotoCaptions, AFacebookPhotoNamesItsOwnerItsCaptionLikesAndAge) {
    TFacebookFriend ann;
    ann.uid = 42;
    ann.first_name = "Ann";
    ann.last_name = "Lee";
    TFacebookPhoto photo;
    photo.owner = 42;
    photo.caption = "At the sea :)";
    photo.like_count = 3;
    // The dates count days, so 45000.5 against a now of 45001.5 is one day, and the age must read
    // "1 day ago".
    photo.created = 45000.5;
    const TDateTime now = 45001.5;
    // A friend's photo with likes gives four parts: owner, caption, like count and age.
    const QStringList parts = FacebookPhotoCaption(photo, {ann}, Shown, now).split("\r\n\r\n");
    ASSERT_EQ(parts.size(), 4) << parts.join('|').toStdString();
    EXPECT_EQ(parts[0], "[by] Ann Lee");
    // The ":)" in the caption becomes U+263A.
    EXPECT_EQ(parts[1], "At the sea \u263A");
    EXPECT_EQ(parts[2], "[likes <#likes>=3]");
    EXPECT_TRUE(parts[3].startsWith("[created <#ago>=1 day ago <#datetime>="))
        << parts[3].toStdString();

    // A stranger's photo without likes or comments, its long caption cut by words.
    photo.owner = 7;
    photo.like_count = 0;
    photo.caption = QString("word ").repeated(40);
    const QStringList short_ = FacebookPhotoCaption(photo, {ann}, Shown, now).split("\r\n\r\n");
    ASSERT_EQ(short_.size(), 2);
    // The cut caption is at most 103 characters including the three dots.
    EXPECT_LE(short_[0].size(), 103);
    EXPECT_TRUE(short_[0].endsWith("...")) << short_[0].toStdString();
    // The polaroid text keeps the whole 200-character caption.
    EXPECT_EQ(FacebookPolaroidText(photo), photo.caption);
}

TEST(PhotoCaptions, AnInstagramPhotoShowsTheLinesItsSourceMade) {
    TInstagramPhoto photo;
    photo.author_text = "by dana";
    photo.info_text = "12 likes";
    // The author and info lines are joined by a blank line, without any lookup.
    EXPECT_EQ(InstagramPhotoCaption(photo), "by dana\r\n\r\n12 likes");
}

TEST(PhotoCaptions, APinShowsItsTitleItsTextAndWhenItWasPosted) {
    const QString longText = QString("word ").repeated(40).trimmed();
    // Twenty words with 19 spaces are 99 characters, while a 21st word would make 104, so the cut
    // keeps 20 words and adds dots.
    const QString cutText = QString("word ").repeated(20).trimmed() + "...";
    struct Case {
        const char* name;
        QString title;
        QString text;
        QStringList before;  // the parts before the posting time
        bool dated = true;   // else the pin has no date and no posting part
    };
    // Title and text each become a part, and the text's line break becomes a space. A pin with
    // neither has only its posting part.
    const Case cases[] = {
        {"title and text",
         "Blue door :)",
         "Lisbon\r\nold town",
         {"Blue door \u263A", "Lisbon old town"}},
        {"no title", {}, longText, {cutText}},
        {"no text", longText, {}, {cutText}},
        {"neither", {}, {}, {}},
        {"no date", "Blue door", {}, {"Blue door"}, false},
    };
    // Keeps the whole key, so the check can see the Pinterest key's full name.
    const auto keyed = [](const QString& key, const QStringList& placeholders) {
        return "[" + key + " " + placeholders.join(' ') + "]";
    };
    const TDateTime now = 45001.5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPinterestRSSItem pin;
        pin.title = c.title;
        pin.text = c.text;
        // A pubDate of 0 means the pin has no date, and then no posting part follows.
        pin.pubDate = c.dated ? 45000.5 : 0;
        QStringList parts = PinterestPhotoCaption(pin, keyed, now).split("\r\n\r\n");
        if (!c.dated) {
            EXPECT_EQ(parts, c.before);
            continue;
        }
        ASSERT_EQ(parts.size(), c.before.size() + 1) << parts.join('|').toStdString();
        const QString posted = parts.takeLast();
        EXPECT_EQ(parts, c.before);
        EXPECT_TRUE(posted.startsWith("[TDM.pinterest.created <#ago>=1 day ago <#datetime>="))
            << posted.toStdString();
        // The datetime placeholder must carry text after its "=".
        EXPECT_FALSE(posted.endsWith("<#datetime>=]")) << "the posting time is written out";
    }
}

// What goes on a polaroid is never shortened, and its emoticons become faces.
TEST(PhotoCaptions, APolaroidCarriesTheWholeCaptionOfEachService) {
    // At 168 characters with emoticons at both ends, this is longer than any cut. The polaroid
    // texts must keep every word and turn "<3" into U+2665 and ":)" into U+263A.
    const QString written = "Sunset <3 " + QString("over the bay ").repeated(12) + ":)";
    const QString shown = "Sunset \u2665 " + QString("over the bay ").repeated(12) + "\u263A";
    TFacebookPhoto facebook;
    facebook.caption = written;
    TInstagramPhoto instagram;
    // The other fields are given different text, so a polaroid taken from text_flat, info_text or
    // the pin's text would fail the checks.
    instagram.caption.text = written;
    instagram.caption.text_flat = "flat";
    instagram.info_text = "info";
    TPinterestRSSItem pin;
    pin.title = written;
    pin.text = "text";
    EXPECT_EQ(FacebookPolaroidText(facebook), shown);
    EXPECT_EQ(InstagramPolaroidText(instagram), shown);
    EXPECT_EQ(PinterestPolaroidText(pin), shown);
}

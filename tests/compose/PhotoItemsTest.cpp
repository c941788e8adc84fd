// The next photo of each kind of photo source, over real picture files in the source's image
// folder and the source's settings in the store.
#include "PhotoItems.h"

#include "FileTree.h"
#include "PictureCache.h"
#include "QtPrinters.h"
#include "TempProfile.h"
#include "TestStore.h"

#include <QSet>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The data module as the item choice sees it: entries the test makes, real folders.
class ItemHost : public ComposeHost {
public:
    // Builds the data folders under the profile's program folder and its data folder, and creates
    // them on disk, so cached pictures can be written where the choice looks for them.
    explicit ItemHost(const TempProfile& profile)
        : m_folders(DataFolders::Under(profile.Root() + "/program/", profile.DataFolder())) {
        m_folders.CreateAll();
    }

    // Stores the source's settings in the test store under its key and appends an in-use entry
    // that holds a handle to them. The returned reference lets the caller fill the entry's photo
    // lists right away.
    TDataSourceList& AddSource(const QString& key, DataSourceType type,
                               const TestStore::Values& values = {}) {
        TDataSourceList entry;
        entry.key = key;
        entry.inUse = true;
        entry.settingsKey =
            std::make_shared<TSafeRegistry>(TestStore::AddDataSource(key, type, values));
        m_entries.append(entry);
        return m_entries.last();
    }

    // Entries are searched by key in the order they were added, and a missing key gives null,
    // which SourceHasContent turns into false.
    TDataSourceList* FindSource(const QString& key) override {
        for (TDataSourceList& entry : m_entries)
            if (entry.key == key) return &entry;
        return nullptr;
    }
    bool SourceHasContent(const QString& key) override { return FindSource(key); }
    const DataFolders& Folders() const override { return m_folders; }
    // Returns the key in brackets, followed by the placeholders joined by spaces, so tests can
    // match translated text without any translations, as the age part of a pin caption shows.
    QString Translate(const QString& key, const QStringList& placeholders) const override {
        return "[" + key + (placeholders.isEmpty() ? "" : " " + placeholders.join(' ')) + "]";
    }
    bool FindFacebookAccount(qint64, TFacebookAccount&) const override { return false; }
    QImage TemplatePicture(const QString&) override { return {}; }
    QRandomGenerator& Random() override { return m_random; }
    // A fixed now makes ages come out the same on each run: a pin at 45000.5 is exactly one day
    // old.
    TDateTime Now() const override { return 45001.5; }

private:
    DataFolders m_folders;
    TDataSourceLists m_entries;
    // A fixed seed makes the random draws repeat from run to run.
    QRandomGenerator m_random{20240501};
};

// What a picture in the cache looks like on disk; the choice never decodes it.
enum class Picture { Cached, Missing, Empty };

// The cached picture of an address in folder: written as the download names it (a file of zero
// bytes is a failed download), or left out. The path it has when it counts, else empty.
QString CachePicture(const QString& folder, const QString& address, Picture picture,
                     const char* extension = ".jpg") {
    // The file is named by MD5Name of the address plus the extension, the same name the fill
    // functions store as cache_name.
    const QString path = folder + MD5Name(address) + extension;
    if (picture == Picture::Missing) return {};
    // Empty writes a zero-byte file, which exists on disk but must still be passed over.
    WriteTestFile(path, picture == Picture::Cached ? "picture" : "");
    return picture == Picture::Cached ? path : QString();
}

// One kind of photo source: how the test fills it with items whose pictures are as given
// (returning the file each item shows, empty when it is not usable), and reads its marks. The
// picture addresses hold the source's key, so sources never share a picture.
struct SourceKind {
    const char* name;
    DataSourceType type;
    // fill returns one path per picture given, in the same order, so each expectation can name its
    // file by index.
    std::function<QStringList(TDataSourceList&, const DataFolders&, const QList<Picture>&)> fill;
    std::function<QList<bool>(const TDataSourceList&)> marks;
};

// Collects each item's shown flag in list order, for any item type that has such a field.
template <class Item>
QList<bool> Marks(const QList<Item>& items) {
    QList<bool> marks;
    for (const Item& item : items) marks << item.shown;
    return marks;
}

// Built once, on the first call, and shared by every test; each fill function runs again for every
// new entry.
const QList<SourceKind>& Kinds() {
    static const QList<SourceKind> kinds = {
        {"Facebook", FacebookPhotosSource,
         [](TDataSourceList& entry, const DataFolders& folders, const QList<Picture>& pictures) {
             QStringList files;
             for (qsizetype i = 0; i < pictures.size(); ++i) {
                 TFacebookPhoto photo;
                 const QString address =
                     QString("http://photos.test/%1/fb%2.jpg").arg(entry.key).arg(i);
                 photo.cache_name = MD5Name(address);
                 files << CachePicture(folders.facebookImages, address, pictures[i]);
                 entry.facebookPhotos.append(photo);
             }
             return files;
         },
         [](const TDataSourceList& entry) { return Marks(entry.facebookPhotos); }},
        {"Instagram", InstagramPhotosSource,
         [](TDataSourceList& entry, const DataFolders& folders, const QList<Picture>& pictures) {
             QStringList files;
             for (qsizetype i = 0; i < pictures.size(); ++i) {
                 TInstagramPhoto photo;
                 photo.type = "image";
                 photo.images.low_resolution.url =
                     QString("http://photos.test/%1/ig%2.jpg").arg(entry.key).arg(i);
                 // Half of them were named by the fetcher, half are named at the first choice.
                 if (i % 2) photo.cache_name = MD5Name(photo.images.low_resolution.url);
                 files << CachePicture(folders.instagramImages, photo.images.low_resolution.url,
                                       pictures[i], ".png");
                 entry.instagramPhotos.append(photo);
             }
             return files;
         },
         [](const TDataSourceList& entry) { return Marks(entry.instagramPhotos); }},
        {"Pinterest", PinterestSource,
         [](TDataSourceList& entry, const DataFolders& folders, const QList<Picture>& pictures) {
             QStringList files;
             for (qsizetype i = 0; i < pictures.size(); ++i) {
                 TPinterestRSSItem pin;
                 pin.image_url = QString("http://pins.test/%1/%2_c.jpg").arg(entry.key).arg(i);
                 pin.cache_name = MD5Name(pin.image_url);
                 files << CachePicture(folders.pinterestImages, pin.image_url, pictures[i]);
                 entry.pinterestItems.append(pin);
             }
             return files;
         },
         [](const TDataSourceList& entry) { return Marks(entry.pinterestItems); }},
    };
    return kinds;
}

}  // namespace

// Pictures that are not on disk (never downloaded, or a failed download of zero bytes) are
// passed over; once every usable one was shown the round starts again from the first.
TEST(PhotoItems, EachSourceGivesItsPhotosInTurnAndStartsAgain) {
    // Items 0 and 2 have pictures, 1 has none and 3 has a zero-byte file, so only two items are
    // usable.
    const QList<Picture> pictures = {Picture::Cached, Picture::Missing, Picture::Cached,
                                     Picture::Empty};
    struct Step {
        qsizetype item;
        QList<bool> marks;
    };
    // Each step names the index expected next and the marks after it is taken. The third step
    // finds every usable item marked, so it takes 0 again and clears the later marks, leaving 2
    // unmarked until the fourth step takes it.
    const QList<Step> steps = {
        {0, {true, false, false, false}},
        {2, {true, false, true, false}},
        {0, {true, false, false, false}},  // a new round: the marks after the first are cleared
        {2, {true, false, true, false}},
    };
    TempProfile profile;
    ItemHost host(profile);
    for (const SourceKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const QString key = QString("{%1}").arg(kind.name);
        // The entry is filled right after AddSource, before the next kind appends an entry of its
        // own.
        TDataSourceList& entry = host.AddSource(key, kind.type);
        const QStringList files = kind.fill(entry, host.Folders(), pictures);
        for (const Step& step : steps) {
            // false asks for the next item in turn; the random tests below pass true.
            const std::optional<PhotoItem> item = NextPhotoItem(host, key, false);
            ASSERT_TRUE(item);
            EXPECT_EQ(item->file, files[step.item]);
            // Marks are read back from the entry the host holds, so the choice must write them
            // there.
            EXPECT_EQ(kind.marks(*host.FindSource(key)), step.marks);
        }
    }
}

// The dry source has only a missing picture and a zero-byte one, so it gives nothing whether it is
// asked in turn or at random.
TEST(PhotoItems, ARandomPhotoIsAUsableOneAndLeavesTheMarks) {
    TempProfile profile;
    ItemHost host(profile);
    for (const SourceKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const QString key = QString("{%1}").arg(kind.name),
                      dryKey = QString("{%1 dry}").arg(kind.name);
        const QStringList files = kind.fill(host.AddSource(key, kind.type), host.Folders(),
                                            {Picture::Missing, Picture::Cached, Picture::Cached});
        kind.fill(host.AddSource(dryKey, kind.type), host.Folders(),
                  {Picture::Missing, Picture::Empty});

        QSet<QString> drawn;
        // Sixty draws from the fixed seed must reach both usable files, 1 and 2, and never the
        // missing 0. A draw that returns nothing is simply skipped.
        for (int draw = 0; draw < 60; ++draw)
            if (const std::optional<PhotoItem> item = NextPhotoItem(host, key, true))
                drawn.insert(item->file);
        EXPECT_EQ(drawn, (QSet<QString>{files[1], files[2]}));
        EXPECT_EQ(kind.marks(*host.FindSource(key)), QList<bool>(3, false));
        EXPECT_FALSE(NextPhotoItem(host, dryKey, true));
        EXPECT_FALSE(NextPhotoItem(host, dryKey, false));
    }
}

// Media that came without a cache name are looked up under the address of the source's picture
// quality; videos are never shown, even when a picture under their name is there.
TEST(PhotoItems, InstagramPicturesFollowTheSourcesQuality) {
    struct Case {
        const char* name;
        TestStore::Values values;
        QString address;
    };
    // With no quality setting, or with 1, the low-resolution address is used. A setting of 2 picks
    // the thumbnail, and 0 or any other value picks the standard resolution.
    const QList<Case> cases = {
        {"no quality: low resolution", {}, "http://ig.test/low.jpg"},
        {"1: low resolution", {{"quality", 1}}, "http://ig.test/low.jpg"},
        {"2: thumbnail", {{"quality", 2}}, "http://ig.test/thumb.jpg"},
        {"0: standard resolution", {{"quality", 0}}, "http://ig.test/standard.jpg"},
        {"any other: standard resolution", {{"quality", 7}}, "http://ig.test/standard.jpg"},
    };
    TempProfile profile;
    ItemHost host(profile);
    const QString folder = host.Folders().instagramImages;
    // All three addresses are cached, so only the quality decides which file an item resolves to.
    for (const char* address :
         {"http://ig.test/low.jpg", "http://ig.test/thumb.jpg", "http://ig.test/standard.jpg"})
        CachePicture(folder, address, Picture::Cached);
    TInstagramPhoto video;
    video.type = "video";
    // The video gets a cache name whose picture exists, to show that a cached picture does not
    // make a video eligible.
    video.cache_name = MD5Name("http://ig.test/standard.jpg");
    TInstagramPhoto image;
    image.type = "image";
    for (TInstagramPhoto* photo : {&video, &image}) {
        photo->images.low_resolution.url = "http://ig.test/low.jpg";
        photo->images.thumbnail.url = "http://ig.test/thumb.jpg";
        photo->images.standard_resolution.url = "http://ig.test/standard.jpg";
    }
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const QString key = QString("{ig%1}").arg(i);
        host.AddSource(key, InstagramPhotosSource, c.values).instagramPhotos = {video, image};
        // The image is the only usable item, so the second turn starts a new round, and both turns
        // must give the same file.
        for (int turn = 0; turn < 2; ++turn) {
            const std::optional<PhotoItem> item = NextPhotoItem(host, key, false);
            ASSERT_TRUE(item);
            EXPECT_EQ(item->file, folder + MD5Name(c.address) + ".jpg");
        }
        const TInstagramPhotos& photos = host.FindSource(key)->instagramPhotos;
        // The image had no cache name, and the first choice stored the one derived from the
        // quality's address.
        EXPECT_EQ(photos[1].cache_name, MD5Name(c.address));
        EXPECT_FALSE(photos[0].shown) << "the video was taken";
    }
}

TEST(PhotoItems, EachPhotoCarriesItsCaptionPolaroidTextAndRecord) {
    TempProfile profile;
    ItemHost host(profile);
    // The source text has ':)', while the shown text has the character U+263A in its place and
    // keeps the whole tail of repeated words.
    const QString longCaption = "At the harbour :) " + QString("boats ").repeated(30);
    const QString longShown = "At the harbour \u263A " + QString("boats ").repeated(30);

    TInstagramPhoto media;
    media.id = "m1";
    media.type = "image";
    media.images.low_resolution.url = "http://ig.test/m1.jpg";
    media.caption.text = longCaption;
    media.author_text = "by dana\r\nDana Diaz";
    media.info_text = "At the harbour...\r\n\r\n3 likes";
    CachePicture(host.Folders().instagramImages, media.images.low_resolution.url, Picture::Cached);
    host.AddSource("{ig}", InstagramPhotosSource).instagramPhotos = {media};

    TPinterestRSSItem pin;
    pin.title = longCaption;
    pin.text = "Seen from the pier";
    pin.pubDate = 45000.5;
    pin.link = "http://pins.test/pin/1";
    pin.cache_name = MD5Name("http://pins.test/1_c.jpg");
    CachePicture(host.Folders().pinterestImages, "http://pins.test/1_c.jpg", Picture::Cached);
    host.AddSource("{pin}", PinterestSource).pinterestItems = {pin};

    const std::optional<PhotoItem> fromInstagram = NextPhotoItem(host, "{ig}", false);
    ASSERT_TRUE(fromInstagram);
    // The caption is the author text and the info text joined by a blank line; the media's own
    // caption text goes only to the polaroid.
    EXPECT_EQ(fromInstagram->caption,
              "by dana\r\nDana Diaz\r\n\r\nAt the harbour...\r\n\r\n3 likes");
    EXPECT_EQ(fromInstagram->polaroidText, longShown);
    EXPECT_EQ(fromInstagram->sourceRecord.instagramPhoto.id, "m1");
    // The record carries the shown mark set by this choice.
    EXPECT_TRUE(fromInstagram->sourceRecord.instagramPhoto.shown);

    const std::optional<PhotoItem> fromPinterest = NextPhotoItem(host, "{pin}", false);
    ASSERT_TRUE(fromPinterest);
    // A pin's caption has three parts divided by blank lines: the title shortened with an
    // ellipsis, the pin text, and the translated age. The age placeholder reads 1 day because now
    // is 45001.5 and the pin is 45000.5.
    const QStringList parts = fromPinterest->caption.split("\r\n\r\n");
    ASSERT_EQ(parts.size(), 3) << fromPinterest->caption.toStdString();
    EXPECT_TRUE(parts[0].startsWith("At the harbour \u263A boats"));
    EXPECT_TRUE(parts[0].endsWith("...")) << "the hint shortens the title";
    EXPECT_EQ(parts[1], "Seen from the pier");
    EXPECT_TRUE(parts[2].startsWith("[TDM.pinterest.created <#ago>=1 day ago"));
    EXPECT_EQ(fromPinterest->polaroidText, longShown) << "the polaroid keeps the whole title";
    EXPECT_EQ(fromPinterest->sourceRecord.pinterestItem.link, "http://pins.test/pin/1");
}

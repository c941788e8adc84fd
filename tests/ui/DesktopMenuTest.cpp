// The desktop's popup menu over a real cycle: a Facebook photo from a seeded cache, composed into
// the scene, selected where it stands and offered in the menu with the captions of its likes.
#include "DesktopMenu.h"

#include "CacheFiles.h"
#include "DesktopComposer.h"
#include "SourceCaches.h"
#include "TDM.h"
#include "TempProfile.h"
#include "TestStore.h"
#include "wallpaper/NoWallpaperSetter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Used as both the photo's cache_name and the image file name, so the selected photo resolves to
// the picture saved in Configure.
const QString CacheName = "0123456789ABCDEF0123456789ABCDEF";

// One frame showing one photo of a Facebook source of the account 555.
void Configure(TDM& dm, const TFacebookPhoto& photo) {
    // Writes the account, a Facebook source for uid 555, one 200×200 frame at 0,0 with one
    // subframe showing one photo of that source, then the cached photo list and its image file.
    TestStore::Write("Facebook\\Accounts\\555", {{"name", "Ann"}});
    TestStore::AddDataSource("{fb}", FacebookPhotosSource, {{"uid", "555"}});
    TestStore::AddFrame(OutputMode::DesktopBackground, "{F}", true, {"{S}"});
    TestStore::Write("DesktopBackground\\Frames\\{F}",
                     {{"left", 0}, {"top", 0}, {"width", 200}, {"height", 200}});
    TestStore::AddSubFrame("{S}", true, 1, "{fb}");
    TestStore::Write("SubFrames\\{S}\\1\\GeneralPhotos", {{"photoMode", 1}, {"numberOfPhotos", 1}});
    // The source cache holds just this photo, so the cycle has exactly one picture to show.
    ASSERT_TRUE(SaveValue(SourceCacheFile(FacebookPhotosSource, "{fb}", "555", dm.Folders()),
                          TFacebookPhotos{photo}));
    QDir().mkpath(dm.Folders().facebookImages);
    QImage picture(120, 90, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    ASSERT_TRUE(picture.save(dm.Folders().facebookImages + CacheName + ".jpg"));
}

}  // namespace

TEST(DesktopMenu, AFacebookPhotosLikeCaptionSaysWhoElseLikesIt) {
    // Expected captions: the user alone gives "Unlike"; the user plus others counts the others as
    // likes−1 (5 → 4 others); without the user, every like is counted; zero likes gives plain
    // "Like".
    struct Case {
        int likes;
        bool userLikes;
        const char* caption;
    } const cases[] = {
        {1, true, "Unlike"},
        {5, true, "Unlike (you and 4 others like this)"},
        {3, false, "Like (3 like this)"},
        {0, false, "Like"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // Each case gets a new profile, data module and composer, so likes from one case cannot
        // carry over.
        TempProfile profile;
        TFacebookPhoto photo;
        photo.object_id = "o1";
        photo.cache_name = CacheName;
        photo.link = "https://www.facebook.com/photo.php?fbid=1";
        photo.owner = 555;
        photo.can_like = true;
        photo.like_count = c.likes;
        photo.user_likes = c.userLikes;
        TDM dm({});
        Configure(dm, photo);
        dm.StartUp();
        DesktopComposer composer(dm, OutputMode::DesktopBackground, {0, 0, 400, 300},
                                 std::make_unique<platform::NoWallpaperSetter>("test"));
        QSignalSpy cycles(&composer, &DesktopComposer::cycleCompleted);
        composer.SetUp();
        QElapsedTimer waited;
        waited.start();
        // Events are processed in 20 ms slices for up to 10 seconds, until the first cycle has
        // composed the scene.
        while (cycles.isEmpty() && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_FALSE(cycles.isEmpty());

        const Scene& scene = composer.GetScene();
        QPoint onPhoto(-1, -1);
        // Takes the centre of the last picture that is not the background; onPhoto starts at
        // (-1,-1), outside the scene, so finding none makes the valid check fail.
        for (const int id : scene.PictureOrder())
            if (!scene.Picture(id)->background) onPhoto = scene.Picture(id)->Bounds().center();
        const DesktopSelection selection = composer.SelectAt(onPhoto);
        ASSERT_TRUE(selection.valid);
        ASSERT_NE(selection.FacebookPhoto(), nullptr);
        EXPECT_EQ(selection.FacebookPhoto()->object_id, "o1");
        EXPECT_EQ(selection.PhotoFile(dm), dm.Folders().facebookImages + CacheName + ".jpg");

        DesktopMenu menu(dm, {});
        menu.Prepare(selection);
        EXPECT_EQ(menu.Item("PopUpMenuItemFacebookLike")->text(), c.caption);
        EXPECT_TRUE(menu.Item("PopUpMenuItemFacebookLike")->isVisible());
        EXPECT_FALSE(menu.Item("PopUpMenuItemInstagramLike")->isVisible());
        EXPECT_TRUE(menu.Item("PopUpMenuItemGeneralExit")->isVisible());

        // The bare window selects nothing: only the general section remains.
        menu.Prepare(composer.SelectAt({399, 299}));
        EXPECT_FALSE(menu.Item("PopUpMenuItemFacebookLike")->isVisible());
        EXPECT_TRUE(menu.Item("PopUpMenuItemGeneralSettings")->isVisible());
    }
}

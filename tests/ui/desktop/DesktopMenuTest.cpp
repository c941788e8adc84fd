// The desktop's popup menu over a real cycle: a Facebook photo from a seeded cache, composed into
// the scene, selected where it stands and offered in the menu with the captions of its likes, its
// page and Save as.
#include "DesktopMenu.h"

#include "CacheFiles.h"
#include "DesktopComposer.h"
#include "FacebookLikes.h"
#include "FakeFacebook.h"
#include "FrameLayouts.h"
#include "PollUntil.h"
#include "QtPrinters.h"
#include "ScopedEnvironment.h"
#include "SourceCaches.h"
#include "TDM.h"
#include "TempProfile.h"
#include "TestStore.h"
#include "wallpaper/NoWallpaperSetter.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const QString CacheName = "0123456789ABCDEF0123456789ABCDEF";

// One frame showing one photo of a Facebook source of the account 555.
void Configure(TDM& dm, const TFacebookPhoto& photo) {
    TestStore::Write("Facebook\\Accounts\\555", {{"name", "Ann"}});
    TestStore::AddDataSource("{fb}", FacebookPhotosSource, {{"uid", "555"}});
    TestStore::AddFrame(OutputMode::DesktopBackground, "{F}", true, {"{S}"});
    TestStore::Write("DesktopBackground\\Frames\\{F}",
                     {{"left", 0}, {"top", 0}, {"width", 200}, {"height", 200}});
    TestStore::AddSubFrame("{S}", true, 1, "{fb}");
    TestStore::Write("SubFrames\\{S}\\1\\GeneralPhotos", {{"photoMode", 1}, {"numberOfPhotos", 1}});
    ASSERT_TRUE(SaveValue(SourceCacheFile(FacebookPhotosSource, "{fb}", "555", dm.Folders()),
                          TFacebookPhotos{photo}));
    QDir().mkpath(dm.Folders().facebookImages);
    QImage picture(120, 90, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    ASSERT_TRUE(picture.save(dm.Folders().facebookImages + CacheName + ".jpg"));
}

TFacebookPhoto APhoto() {
    TFacebookPhoto photo;
    photo.object_id = "o1";
    photo.cache_name = CacheName;
    photo.link = "https://www.facebook.com/photo.php?fbid=1";
    photo.owner = 555;
    photo.can_like = true;
    return photo;
}

// The centre of the topmost photo of the scene (not a frame background); (-1, -1) when none.
QPoint OnTopmostPhoto(const Scene& scene) {
    QPoint onPhoto(-1, -1);
    for (const int id : scene.PictureOrder())
        if (!scene.Picture(id)->background) onPhoto = scene.Picture(id)->Bounds().center();
    return onPhoto;
}

// A composer of the desktop background over the configured frame, once its first cycle has
// ended; none when no cycle ended within 10 s.
std::unique_ptr<DesktopComposer> ComposedOnce(TDM& dm) {
    auto composer =
        std::make_unique<DesktopComposer>(dm, OutputMode::DesktopBackground, QRect(0, 0, 400, 300),
                                          std::make_unique<platform::NoWallpaperSetter>("test"));
    QSignalSpy cycles(composer.get(), &DesktopComposer::cycleCompleted);
    composer->SetUp();
    return cycles.wait(10000) ? std::move(composer) : nullptr;
}

// Composes the configured frame and selects the photo where it stands.
void SelectThePhoto(TDM& dm, DesktopSelection& selection) {
    const auto composer = ComposedOnce(dm);
    ASSERT_NE(composer, nullptr);
    selection = composer->SelectAt(OnTopmostPhoto(composer->GetScene()));
    ASSERT_TRUE(selection.valid);
    ASSERT_NE(selection.FacebookPhoto(), nullptr);
}

// Takes the addresses the menu hands to the desktop, in place of the browser, into a log.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    explicit OpenedUrls(QStringList& log) : m_log(log) {}
    Q_INVOKABLE void Open(const QUrl& url) { m_log << "open " + url.toString(); }

private:
    QStringList& m_log;
};

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST(DesktopMenu, AFacebookPhotosLikeCaptionSaysWhoElseLikesIt) {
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
        TempProfile profile;
        TFacebookPhoto photo = APhoto();
        photo.like_count = c.likes;
        photo.user_likes = c.userLikes;
        TDM dm({});
        Configure(dm, photo);
        dm.StartUp();
        const auto composed = ComposedOnce(dm);
        ASSERT_NE(composed, nullptr);
        DesktopComposer& composer = *composed;

        const Scene& scene = composer.GetScene();
        const DesktopSelection selection = composer.SelectAt(OnTopmostPhoto(scene));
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

// Like and Unlike show at once in the source's photos and in the menu's caption; the request goes
// to Facebook, and what Facebook refuses goes back.
TEST(DesktopMenu, AFacebookLikeShowsAtOnceAndGoesBackWhenFacebookRefusesIt) {
    TempProfile profile;
    FakeFacebook fake;
    const ScopedEnvironment address("TILEVISTA_FACEBOOK_ADDRESS", fake.Address().toUtf8());
    fake.TakeLikesOf("o1");
    TFacebookPhoto photo = APhoto();
    photo.like_count = 3;
    TDM dm({});
    Configure(dm, photo);
    dm.StartUp();
    const auto composed = ComposedOnce(dm);
    ASSERT_NE(composed, nullptr);
    DesktopComposer& composer = *composed;
    const QPoint onPhoto = OnTopmostPhoto(composer.GetScene());
    const auto source = [&] {
        const TFacebookPhoto& kept = dm.FindDataSource("{fb}")->facebookPhotos.at(0);
        return std::pair(kept.user_likes, kept.like_count);
    };
    QSignalSpy reverted(&dm.FacebookPhotoLikes(), &FacebookLikes::likeReverted);
    DesktopMenu menu(dm, {});
    QAction* like = menu.Item("PopUpMenuItemFacebookLike");

    // Taken: liked at once, and it stays.
    menu.Prepare(composer.SelectAt(onPhoto));
    EXPECT_EQ(like->text(), "Like (3 like this)");
    like->trigger();
    EXPECT_EQ(source(), std::pair(true, 4));
    EXPECT_EQ(like->text(), "Like (3 like this)") << "the open menu keeps its caption";
    menu.Prepare(composer.SelectAt(onPhoto));
    EXPECT_EQ(like->text(), "Unlike (you and 3 others like this)");
    ASSERT_TRUE(PollUntil([&] { return fake.PhotoLikes().size() == 1; }, 10000));
    QTest::qWait(200);
    EXPECT_EQ(fake.PhotoLikes(), QStringList({"like o1"}));
    EXPECT_TRUE(reverted.isEmpty());
    EXPECT_EQ(source(), std::pair(true, 4));

    // Refused: unliked at once, then liked again.
    fake.RefusePhotoLikes("(#200) Permissions error");
    like->trigger();
    EXPECT_EQ(source(), std::pair(false, 3));
    ASSERT_TRUE(reverted.wait(10000));
    EXPECT_EQ(reverted.first().at(0).toString(), "o1");
    EXPECT_TRUE(reverted.first().at(2).toBool());
    EXPECT_EQ(fake.PhotoLikes(), QStringList({"like o1", "unlike o1"}));
    EXPECT_EQ(source(), std::pair(true, 4));
    menu.Prepare(composer.SelectAt(onPhoto));
    EXPECT_EQ(like->text(), "Unlike (you and 3 others like this)");
}

// Post to Facebook opens the post window (here the stand-in route, which says on what) on the
// photo's cached picture.
TEST(DesktopMenu, PostToFacebookOpensThePostWindowOnThePhotosFile) {
    TempProfile profile;
    TDM dm({});
    Configure(dm, APhoto());
    dm.StartUp();
    DesktopSelection selection;
    ASSERT_NO_FATAL_FAILURE(SelectThePhoto(dm, selection));
    DesktopMenu menu(dm, {});
    menu.Prepare(selection);
    QAction* post = menu.Item("PopUpMenuItemPhotoAddPhotoToFacebook");
    ASSERT_TRUE(post->isVisible());
    testing::internal::CaptureStdout();
    post->trigger();
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_EQ(said, "post photo window opened on " +
                        (dm.Folders().facebookImages + CacheName + ".jpg").toStdString() + "\n");
}

TEST(DesktopMenu, ThePhotosPageOpensForAFacebookPhotoWithTheDesktopOutOfTheWay) {
    // The link comes from the service: only a web address is opened, never a local file.
    const struct {
        const char* link;
        bool opened;
    } cases[] = {
        {"https://www.facebook.com/photo.php?fbid=1", true},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        TempProfile profile;
        TFacebookPhoto photo = APhoto();
        photo.link = QString::fromLatin1(c.link);
        TDM dm({});
        Configure(dm, photo);
        dm.StartUp();
        DesktopSelection selection;
        ASSERT_NO_FATAL_FAILURE(SelectThePhoto(dm, selection));

        QStringList log;
        OpenedUrls opened(log);
        for (const char* scheme : {"https", "file"})
            QDesktopServices::setUrlHandler(scheme, &opened, "Open");
        DesktopMenuActions actions;
        actions.minimize = [&log] { log << "minimize"; };
        DesktopMenu menu(dm, std::move(actions));
        menu.Prepare(selection);
        QAction* page = menu.Item("PopUpMenuItemPhotoInfo");
        ASSERT_TRUE(page->isVisible());
        page->trigger();
        for (const char* scheme : {"https", "file"}) QDesktopServices::unsetUrlHandler(scheme);
        EXPECT_EQ(log, c.opened ? QStringList({"minimize", "open " + photo.link}) : QStringList());
    }
}

// The user chooses the photo's own file in the dialog and agrees to replace it: the photo stays
// and a box says why nothing was saved.
TEST(DesktopMenu, SaveAsOntoThePhotoItselfIsRefusedAndThePhotoKept) {
    TempProfile profile;
    TDM dm({});
    Configure(dm, APhoto());
    dm.StartUp();
    DesktopSelection selection;
    ASSERT_NO_FATAL_FAILURE(SelectThePhoto(dm, selection));
    const QString file = selection.PhotoFile(dm);
    const QByteArray before = Bytes(file);
    ASSERT_FALSE(before.isEmpty());

    DesktopMenu menu(dm, {});
    menu.Prepare(selection);
    // The user, one step at a time, on whichever modal window is in front. Each step is a timer
    // of its own, so that it also runs in the loop of a window that the step before opened.
    QStringList boxes;
    const QObject userAround;  // its end drops the steps still waiting
    std::function<void()> user = [&] {
        QWidget* front = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QFileDialog*>(front); dialog && dialog->isVisible()) {
            dialog->selectFile(file);
            // What its Save button does.
            QTimer::singleShot(20, dialog, [dialog] { static_cast<QDialog*>(dialog)->accept(); });
        } else if (auto* box = qobject_cast<QMessageBox*>(front); box && box->isVisible()) {
            boxes << box->text();
            QAbstractButton* yes = box->button(QMessageBox::Yes);
            QTimer::singleShot(20, box, [box, yes] { yes ? yes->click() : box->accept(); });
        }
        QTimer::singleShot(100, &userAround, user);
    };
    QTimer::singleShot(100, &userAround, user);
    menu.Item("PopUpMenuItemPhotoSaveAs")->trigger();

    EXPECT_TRUE(Bytes(file) == before) << "the photo is intact";
    ASSERT_EQ(boxes.size(), 2) << boxes.join(" | ").toStdString();
    EXPECT_TRUE(boxes.first().contains("replace")) << "the dialog asked before replacing";
    EXPECT_EQ(boxes.last(),
              dm.Translate("TFormDesktop.Messages.SaveAsOntoItself", {"<#path>=" + file}));
}

#include "DesktopMenuTest.moc"

// Edit frame opens the frame editor on the frame of the clicked picture (here the stand-in
// route, which returns at once), then the desktop shows that frame anew; over bare desktop it
// is offered but greyed out.
TEST(DesktopMenu, EditFrameOpensTheEditorOnTheClickedFrameThenShowsItAnew) {
    TempProfile profile;
    TDM dm({});
    Configure(dm, APhoto());
    dm.StartUp();
    DesktopSelection selection;
    ASSERT_NO_FATAL_FAILURE(SelectThePhoto(dm, selection));

    QStringList edited;
    DesktopMenuActions actions;
    actions.frameEdited = [&edited](const QString& frameKey) { edited << frameKey; };
    DesktopMenu menu(dm, std::move(actions));
    QAction* editFrame = menu.Item("PopUpMenuItemGeneralFrameSettings");
    menu.Prepare(DesktopSelection{});
    EXPECT_TRUE(editFrame->isVisible());
    EXPECT_FALSE(editFrame->isEnabled());

    menu.Prepare(selection);
    ASSERT_TRUE(editFrame->isEnabled());
    editFrame->trigger();
    EXPECT_EQ(edited, QStringList{"{F}"});
}

namespace {

// The Instagram items act on the selected photo: the details items open the details window on
// their page, the like goes through the data module (shown in the source at once, put back when
// the service cannot be reached), the follow items follow and unfollow the author.
TEST(DesktopMenu, TheInstagramItemsOpenTheirDetailsPageAndLikeAndFollowTheAuthor) {
    TempProfile profile;  // the service is a closed port: every request fails
    TestStore::Write("Instagram\\Accounts\\acct", {{"username", "me"}});
    TestStore::AddSourceInUse("{ig}", InstagramPhotosSource).WriteString("id", "acct");
    TDM dm({});
    dm.StartUp(TDM::UpdateCheckAtStart::None);
    TDataSourceList* entry = dm.FindDataSource("{ig}");
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [entry] { return !entry->busy && (!entry->worker || entry->worker->isFinished()); },
        10000));
    TInstagramPhoto photo;
    photo.id = "m1";
    photo.user.id = "77";
    photo.user.username = "anna";
    photo.likes.count = 3;
    entry->instagramPhotos = {photo};

    DesktopSelection selection;
    selection.valid = true;
    selection.subFrameType = InstagramPhotosSubFrame;
    selection.dataSourceGuid = "{ig}";
    selection.accountKnown = dm.FindInstagramAccount("acct", selection.instagramAccount);
    selection.instagramPhotos = {photo};
    selection.clickedIndex = 0;

    QList<InstagramDetailsPage> opened;
    DesktopMenuActions actions;
    actions.instagramDetails = [&opened](InstagramDetailsPage page) { opened << page; };
    DesktopMenu menu(dm, std::move(actions));
    menu.Prepare(selection);
    for (const char* item :
         {"PopUpMenuItemInstagramComment", "PopUpMenuItemInstagramPhotoInfo",
          "PopUpMenuItemInstagramUserPhotosGrid", "PopUpMenuItemInstagramUserPhotosList"}) {
        ASSERT_TRUE(menu.Item(item)->isVisible()) << item;
        menu.Item(item)->trigger();
    }
    EXPECT_EQ(opened, (QList<InstagramDetailsPage>{
                          InstagramDetailsPage::Comments, InstagramDetailsPage::PhotoInfo,
                          InstagramDetailsPage::PhotosGrid, InstagramDetailsPage::PhotosList}));

    QSignalSpy reverted(&dm, &TDM::instagramLikeReverted);
    menu.Item("PopUpMenuItemInstagramLike")->trigger();
    EXPECT_TRUE(entry->instagramPhotos[0].user_has_liked);
    EXPECT_EQ(entry->instagramPhotos[0].likes.count, 4);
    ASSERT_TRUE(reverted.wait(15000));
    EXPECT_FALSE(entry->instagramPhotos[0].user_has_liked);
    EXPECT_EQ(entry->instagramPhotos[0].likes.count, 3);

    const auto follows = [&dm] {
        TInstagramAccount account;
        return dm.FindInstagramAccount("acct", account) && TDM::InstagramFollows(account, "77");
    };
    ASSERT_TRUE(menu.Item("PopUpMenuItemInstagramFollow")->isVisible());
    menu.Item("PopUpMenuItemInstagramFollow")->trigger();
    EXPECT_TRUE(follows());
    ASSERT_TRUE(dm.FindInstagramAccount("acct", selection.instagramAccount));
    menu.Prepare(selection);
    ASSERT_TRUE(menu.Item("PopUpMenuItemInstagramFollowing")->isVisible());
    menu.Item("PopUpMenuItemInstagramFollowing")->trigger();
    EXPECT_FALSE(follows());
}

}  // namespace

// The desktop menu's subframe entry over a real cycle: it opens the real subframe editor on the
// subframe under the pointer, on its type's page, and once the editor is closed the frame shows
// what was changed.
#include "CacheFiles.h"
#include "DesktopComposer.h"
#include "DesktopMenu.h"
#include "SourceCaches.h"
#include "TDM.h"
#include "TFormSettingsSubFrame.h"
#include "TempProfile.h"
#include "TestStore.h"
#include "wallpaper/NoWallpaperSetter.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Counts the scene's pictures that are not marked as background.
int PhotosShown(const Scene& scene) {
    int photos = 0;
    for (const int id : scene.PictureOrder())
        if (!scene.Picture(id)->background) ++photos;
    return photos;
}

// One frame showing one of two Facebook photos of the account 555, as a grid.
void Configure(TDM& dm) {
    // The data source {fb} points at the account 555, whose two cached photos are written below.
    TestStore::Write("Facebook\\Accounts\\555", {{"name", "Ann"}});
    TestStore::AddDataSource("{fb}", FacebookPhotosSource, {{"uid", "555"}});
    TestStore::AddFrame(OutputMode::DesktopBackground, "{F}", true, {"{S}"});
    TestStore::Write("DesktopBackground\\Frames\\{F}",
                     {{"left", 0}, {"top", 0}, {"width", 400}, {"height", 300}});
    TestStore::AddSubFrame("{S}", true, 1, "{fb}");
    TestStore::Write("SubFrames\\{S}\\1\\GeneralPhotos", {{"photoMode", 1}, {"numberOfPhotos", 1}});
    TFacebookPhotos photos;
    QDir().mkpath(dm.Folders().facebookImages);
    // The photos' object_id is the last character of the cache name, "1" or "2". Each image file
    // is the cache name plus ".jpg" in the Facebook images folder.
    for (const QString name :
         {"0123456789ABCDEF0123456789ABCDE1", "0123456789ABCDEF0123456789ABCDE2"}) {
        TFacebookPhoto photo;
        photo.object_id = name.right(1);
        photo.cache_name = name;
        photo.owner = 555;
        photos << photo;
        QImage picture(120, 90, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        // An ASSERT here returns from Configure only, which is why the caller wraps it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(picture.save(dm.Folders().facebookImages + name + ".jpg"));
    }
    ASSERT_TRUE(
        SaveValue(SourceCacheFile(FacebookPhotosSource, "{fb}", "555", dm.Folders()), photos));
}

}  // namespace

TEST(EditSubFrameFromDesktop, TheEditorOpensOnTheSubFrameUnderThePointerAndTheFrameShowsTheChange) {
    TempProfile profile;
    TDM dm({});
    ASSERT_NO_FATAL_FAILURE(Configure(dm));
    // Started after Configure, so it finds the source, the frame and the cached photos.
    dm.StartUp(TDM::UpdateCheckAtStart::None);
    // The composer's area matches the 400x300 frame. The no-op wallpaper setter keeps the test off
    // the real desktop.
    DesktopComposer composer(dm, OutputMode::DesktopBackground, {0, 0, 400, 300},
                             std::make_unique<platform::NoWallpaperSetter>("test"));
    QSignalSpy cycles(&composer, &DesktopComposer::cycleCompleted);
    composer.SetUp();
    ASSERT_TRUE(cycles.wait(10000));
    ASSERT_EQ(PhotosShown(composer.GetScene()), 1);
    const int photo = composer.GetScene().PictureOrder().constLast();
    const DesktopSelection selection =
        composer.SelectAt(composer.GetScene().Picture(photo)->Bounds().center());
    ASSERT_TRUE(selection.valid);
    ASSERT_EQ(selection.subFrameGuid, "{S}");

    QStringList edited;
    DesktopMenuActions actions;
    // The callback records which frame was edited and asks the composer to prepare that frame
    // again, so that the next cycle uses the changed settings.
    actions.frameEdited = [&](const QString& frameKey) {
        edited << frameKey;
        composer.PrepareFrameAgain(frameKey);
    };
    DesktopMenu menu(dm, std::move(actions));
    menu.Prepare(selection);

    QString title, page;
    // The editor is modal: the user works in it once it is up, then presses Esc.
    QTimer user;
    // trigger() below returns only once the editor closes, so the timer acts as the user from
    // within the editor's event loop, checking every 20 ms.
    user.setInterval(20);
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* editor = qobject_cast<TFormSettingsSubFrame*>(QApplication::activeModalWidget());
        // Until the editor is up, no modal widget of its type exists and the timer just keeps
        // polling.
        if (!editor) return;
        // Stopped at once, so the keys below are sent to the editor one time only.
        user.stop();
        title = editor->windowTitle();
        page = editor->findChild<QTabWidget*>("PageControl")->currentWidget()->objectName();
        auto* number = editor->findChild<QSlider*>("TrackBarGeneralPhotosNumber");
        number->setFocus();
        // One step to the right raises the number of photos from 1 to 2, the count checked after
        // the next cycle.
        QTest::keyClick(number, Qt::Key_Right);
        QTest::keyClick(editor, Qt::Key_Escape);
    });
    user.start();
    // Cleared so that the later wait counts only a cycle that comes after the edit.
    cycles.clear();
    menu.Item("PopUpMenuItemGeneralSubFrameSettings")->trigger();

    EXPECT_EQ(title, "Content settings - Facebook photos");
    EXPECT_EQ(page, "TabSheetGeneralPhotos");
    EXPECT_EQ(edited, QStringList({"{F}"}));
    // The cycle after PrepareFrameAgain must show two photos instead of one.
    ASSERT_TRUE(cycles.wait(10000));
    EXPECT_EQ(PhotosShown(composer.GetScene()), 2);
}

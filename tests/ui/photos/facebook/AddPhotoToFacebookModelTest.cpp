// The post window's model over the real store: the albums that accept uploads, the choices it
// keeps in the AddPhotoToFacebook settings, and the message kept only while Remember is on.
#include "AddPhotoToFacebookModel.h"

#include "QtPrinters.h"
#include "SettingsFacade.h"
#include "TempProfile.h"

#include <gtest/gtest.h>

namespace {

TFacebookAlbum Album(const QString& name, const QString& id, int count, bool canUpload) {
    TFacebookAlbum album;
    album.name = name;
    album.object_id = id;
    album.photo_count = qint16(count);
    album.can_upload = canUpload;
    return album;
}

TFacebookAccounts TwoAccounts() {
    TFacebookAccount ann;
    ann.uid = 555;
    ann.name = "Ann";
    ann.albums = {Album("Holidays", "a1", 12, true), Album("Profile Pictures", "a2", 3, false),
                  Album("Trip", "a3", 0, true)};
    TFacebookAccount bob;
    bob.uid = 777;
    bob.name = "Bob";
    return {ann, bob};
}

}  // namespace

TEST(AddPhotoToFacebookModel, ListsTheAlbumsThatTakeUploadsAndKeepsTheChoices) {
    TempProfile profile;
    SettingsFacade settings;
    AddPhotoToFacebookModel model(settings);
    model.SetAccounts(TwoAccounts());
    EXPECT_EQ(model.AccountNames(), QStringList({"Ann", "Bob"}));
    EXPECT_EQ(model.StartAccountIndex(), 0);  // nothing chosen yet: the first

    model.ChooseAccount(0);
    EXPECT_EQ(settings.ReadString("AddPhotoToFacebook", "defaultUid", "0"), "555");
    ASSERT_TRUE(model.AlbumsKnown());
    QStringList texts;
    for (const AlbumListEntry& album : model.Albums()) texts << album.text;
    EXPECT_EQ(texts, QStringList({"Holidays (12)", "Trip (0)"}));
    EXPECT_EQ(model.AlbumToSelect(), 0);

    model.ChooseAlbum(1);
    EXPECT_EQ(model.ChosenAlbumId(), "a3");
    EXPECT_EQ(settings.ReadString("AddPhotoToFacebook", "defaultObject_id", "0"), "a3");

    // The next window starts on the same account and album; one just created comes first.
    AddPhotoToFacebookModel next(settings);
    next.SetAccounts(TwoAccounts());
    next.ChooseAccount(next.StartAccountIndex());
    EXPECT_EQ(next.AlbumToSelect(), 1);
    EXPECT_EQ(next.AlbumToSelect("a1"), 0);
    EXPECT_EQ(next.AlbumToSelect("gone", "a1"), 0);

    // Bob's albums are not known yet: an empty list until they are read.
    next.ChooseAccount(1);
    EXPECT_EQ(settings.ReadString("AddPhotoToFacebook", "defaultUid", "0"), "777");
    EXPECT_FALSE(next.AlbumsKnown());
    EXPECT_EQ(next.AlbumToSelect(), -1);
    EXPECT_EQ(next.ChosenAlbumId(), "");
    next.SetAlbums({Album("Bob's", "b1", 1, true)});
    EXPECT_EQ(next.Albums().size(), 1);
    EXPECT_EQ(next.AlbumToSelect(), 0);
}

TEST(AddPhotoToFacebookModel, KeepsTheMessageOnlyWhileRememberIsOn) {
    TempProfile profile;
    SettingsFacade settings;
    {
        AddPhotoToFacebookModel model(settings);
        EXPECT_TRUE(model.Remember());  // the default
        model.MessageChanged("Sunset at the lake");
    }
    AddPhotoToFacebookModel model(settings);
    EXPECT_EQ(model.StartMessage(), "Sunset at the lake");

    model.SetRemember(false);
    model.MessageChanged("not kept");
    EXPECT_EQ(settings.ReadString("AddPhotoToFacebook", "message", {}), "Sunset at the lake");
    EXPECT_FALSE(settings.ReadBool("AddPhotoToFacebook", "Remember", true));
    AddPhotoToFacebookModel forgetful(settings);
    EXPECT_EQ(forgetful.StartMessage(), "");
}

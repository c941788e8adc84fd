#include "CacheFiles.h"
#include "TDM.h"
#include "TSafeRegistry.h"
#include "TempProfile.h"
#include "TestStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

void touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

}  // namespace

TEST(TDM, AFirstStartCreatesTheFoldersAndTheInstallationIdentity) {
    TempProfile profile;
    QString guid;
    {
        TDM dm({"/L"});
        EXPECT_EQ(dm.Mode(), RunMode::Normal);
        EXPECT_EQ(dm.Folders().data, profile.dataFolder());
        for (const char* sub : {"facebook/images", "instagram/images", "computerphotos",
                                "twitter/images", "twitter/tweets", "twitter/trends", "rss/images",
                                "pinterest/images", "evernote", "virtual"})
            EXPECT_TRUE(QDir(profile.dataFolder() + sub).exists()) << sub;
        guid = dm.Settings().ReadString("virtualServer", "GUID", {});
        EXPECT_TRUE(QRegularExpression("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$")
                        .match(guid)
                        .hasMatch())
            << guid.toStdString();
        const ProductIdentity& identity = dm.Identity();
        EXPECT_EQ(dm.Settings().ReadString("General", "VersionNumber", {}),
                  identity.versionText.toLower());
        EXPECT_FALSE(dm.SameVersionAsLastRun());
        EXPECT_EQ(identity.versionedTitle, "Tilevista V." + identity.versionText);
        EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+\\.\\d+\\.\\d+$")
                        .match(identity.versionText)
                        .hasMatch());
        EXPECT_EQ(identity.updateInformationAddress.section('/', -1), "fb-update.inf");
    }
    touch(profile.dataFolder() + "virtual/left-over.tmp");
    QDir().mkpath(profile.dataFolder() + "virtual/kept-folder");
    TDM again({});
    EXPECT_EQ(again.Settings().ReadString("virtualServer", "GUID", {}), guid);
    EXPECT_TRUE(again.SameVersionAsLastRun());
    EXPECT_FALSE(QFile::exists(profile.dataFolder() + "virtual/left-over.tmp"));
    EXPECT_TRUE(QDir(profile.dataFolder() + "virtual/kept-folder").exists());
}

TEST(TDM, TheWindowClassFlagIsTakenOnce) {
    TempProfile profile;
    TDM dm({"/s:99"});
    EXPECT_EQ(dm.Mode(), RunMode::ScreenSaver);
    EXPECT_TRUE(dm.TakeWindowClassFlag());
    EXPECT_FALSE(dm.TakeWindowClassFlag());
}

TEST(TDM, TheWizardIsNeededWhileAnOutputThatIsOnHasNoEnabledFrame) {
    struct Case {
        const char* what;
        std::optional<bool> desktopOn, screenSaverOn;
        bool desktopFrame, screenSaverFrame;
        bool needed;
    };
    const std::vector<Case> cases = {
        {"empty store", {}, {}, false, false, true},
        {"frames for both", {}, {}, true, true, false},
        {"only a desktop frame", {}, {}, true, false, true},
        {"screensaver off", {}, false, true, false, false},
        {"desktop off, screensaver frame", false, {}, false, true, false},
        {"both off", false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempProfile profile;
        TDM dm({});
        if (c.desktopOn) TestStore::Write("DesktopBackground", {{"enabled", *c.desktopOn}});
        if (c.screenSaverOn) TestStore::Write("ScreenSaver", {{"enabled", *c.screenSaverOn}});
        if (c.desktopFrame) TestStore::AddFrame(OutputMode::DesktopBackground, "{A}", true);
        if (c.screenSaverFrame) TestStore::AddFrame(OutputMode::ScreenSaver, "{B}", true);
        EXPECT_EQ(dm.IsWizardNeeded(), c.needed);
    }
}

TEST(TDM, ADamagedSettingsFileIsMovedAsideAndTheUserToldOnce) {
    TempProfile profile;
    QDir().mkpath(QFileInfo(profile.settingsDatabase()).absolutePath());
    {
        QFile damaged(profile.settingsDatabase());
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray(4096, '\x13'));
    }
    // What the windows would show: notices raised before they exist wait for them.
    auto noticesShown = [](TDM& dm) {
        QStringList texts;
        dm.SetNoticeSink([&texts](const QString& text) { texts << text; });
        return texts;
    };
    {
        TDM dm({});
        const QStringList shown = noticesShown(dm);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown.first().contains(profile.settingsDatabase() + ".broken-"))
            << shown.first().toStdString();
        EXPECT_FALSE(dm.Settings().ReadString("virtualServer", "GUID", {}).isEmpty());
    }
    TDM next({});
    EXPECT_TRUE(noticesShown(next).isEmpty());
}

TEST(TDM, TheAccountsSignedInAreLoadedAtStartUpAndFollowsKeptAtShutdown) {
    TempProfile profile;
    TInstagramUsersAndPhotos follows(1);
    follows[0].user.id = "77";
    {
        TDM dm({});
        TSafeRegistry key;
        ASSERT_TRUE(key.OpenKey("Facebook\\Accounts\\4242", true));
        key.WriteString("access_token", dm.EncipherStored("fb-token"));
        key.WriteString("name", "Dana");
        ASSERT_TRUE(key.OpenKey("Instagram\\Accounts\\ig1", true));
        key.WriteString("access_token", dm.EncipherStored("ig-token"));
        ASSERT_TRUE(key.OpenKey("Twitter\\Accounts\\99", true));
        key.WriteString("screen_name", "dana");
        key.WriteString("oauth_token", dm.EncipherStored("tw-token"));
        dm.StartUp();

        TFacebookAccount facebook;
        ASSERT_TRUE(dm.FindFacebookAccountByText("4242", facebook));
        EXPECT_EQ(facebook.access_token, "fb-token");
        EXPECT_EQ(facebook.name, "Dana");
        EXPECT_FALSE(dm.FindFacebookAccount(4243, facebook));
        EXPECT_FALSE(dm.FindFacebookAccountByText("abc", facebook));
        TTwitterAccount twitter;
        ASSERT_TRUE(dm.FindTwitterAccount(99, twitter));
        EXPECT_EQ(twitter.oauth_token, "tw-token");
        EXPECT_EQ(twitter.screen_name, "dana");
        TInstagramAccount instagram;
        EXPECT_FALSE(dm.FindInstagramAccount("IG1", instagram)) << "ids compare as exact text";
        ASSERT_TRUE(dm.FindInstagramAccount("ig1", instagram));
        EXPECT_EQ(instagram.access_token, "ig-token");
        EXPECT_FALSE(TDM::InstagramFollows(instagram, "77"));
        instagram.follows = follows;
        EXPECT_TRUE(TDM::InstagramFollows(instagram, "77"));
        EXPECT_FALSE(TDM::InstagramFollows(instagram, "7"));
    }
    // Nothing replaced the follow list in this run: what shutdown kept is what it had.
    TInstagramUsersAndPhotos kept;
    EXPECT_TRUE(LoadValue(InstagramFollowsFile(profile.dataFolder() + "instagram/", "ig1"), kept));
    EXPECT_TRUE(kept.isEmpty());
    ASSERT_TRUE(
        SaveValue(InstagramFollowsFile(profile.dataFolder() + "instagram/", "ig1"), follows));
    TDM again({});
    again.StartUp();
    ASSERT_EQ(again.Accounts().Instagram().size(), 1);
    EXPECT_EQ(again.Accounts().Instagram()[0].follows, follows);
}

TEST(TDM, FollowingFromAPictureUpdatesTheFollowListOfTheSourcesAccount) {
    TempProfile profile;
    TestStore::Write("Instagram\\Accounts\\acct");
    TestStore::AddSourceInUse("{ig}", InstagramPhotosSource).WriteString("id", "acct");
    TDM dm({});
    dm.StartUp();
    ASSERT_NE(dm.FindDataSource("{ig}"), nullptr);
    EXPECT_TRUE(dm.FindDataSource("{ig}")->busy) << "no Instagram fetcher yet: it cannot start";

    TInstagramUser user;
    user.id = "u1";
    auto follows = [&dm] {
        TInstagramAccount account;
        dm.FindInstagramAccount("acct", account);
        return account.follows.size();
    };
    dm.ApplyInstagramFollow(user, "{ig}", true);
    dm.ApplyInstagramFollow(user, "{ig}", true);
    EXPECT_EQ(follows(), 1);
    dm.ApplyInstagramFollow(user, "{nosuchsource}", false);
    EXPECT_EQ(follows(), 1);
    dm.ApplyInstagramFollow(user, "{ig}", false);
    EXPECT_EQ(follows(), 0);
}

// Each window of the account sources on a 1366x768 screen (and, run again, on a 1920x1080 one at
// 200 %): it fits with its title bar, no caption is cut and every control has a name and a
// mnemonic. The pictures go to the build folder's screenshots/.
#include "FakeInstagram.h"
#include "FakeTwitter.h"
#include "PollUntil.h"
#include "QtPrinters.h"
#include "ScopedEnvironment.h"
#include "SourceEditorTesting.h"
#include "StoredTokenCipher.h"
#include "TFormInstagramTagsSuggest.h"
#include "TFormSettingsDataSourcesFacebookPhotos.h"
#include "TFormSettingsDataSourcesInstagramPhotos.h"
#include "TFormSettingsDataSourcesTwitterTrends.h"
#include "TFormSettingsDataSourcesTwitterTweets.h"
#include "TestStore.h"
#include "WindowTextChecks.h"

#include <QDir>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Opens each of the five account source windows over a started data module and checks that it fits
// the screen's available area, that no caption is cut and that no control lacks a name or
// mnemonic, saving a picture of each. The store and the data sources are written before the data
// module starts, and the service addresses point at loopback fakes, so every window finds its
// accounts and the trends list can fill. TitleBarPx is the height allowed for the title bar, which
// a window's own height does not include.
constexpr int TitleBarPx = 40;

TEST(AccountSourceEditorLayout, EveryWindowFitsAndShowsItsCaptionsWhole) {
    TempProfile profile;
    FakeTwitter twitter;
    FakeInstagram instagram;
    // The addresses are set before StartUp so the data module talks to the fakes; Facebook points
    // at port 1, where nothing answers.
    const ScopedEnvironment twitterAddress{"TILEVISTA_TWITTER_ADDRESS", twitter.Address().toUtf8()};
    const ScopedEnvironment instagramAddress{"TILEVISTA_INSTAGRAM_ADDRESS",
                                             instagram.BaseAddress().toUtf8()};
    const ScopedEnvironment facebookAddress{"TILEVISTA_FACEBOOK_ADDRESS", "http://127.0.0.1:1/"};
    // Three places, the count the trends window's list is waited for below.
    twitter.SetTrendPlaces({{"Worldwide", 1, 0, 19},
                            {"United Kingdom", 23424975, 1, 12},
                            {"Birmingham", 12723, 23424975, 7}});
    instagram.SetFollowPages(QStringLiteral("users/self/follows"), {{}});
    TestStore::Write("Facebook\\Accounts\\555", {{"name", "Ann Longname-Example"}});
    // The token is stored enciphered, as the program's own cipher would store it.
    TestStore::Write("Instagram\\Accounts\\42",
                     {{"username", "cat"},
                      {"full_name", "Cat C"},
                      {"access_token", StoredTokenCipher::OfProgram().Encipher("t")}});
    TestStore::Write("Twitter\\Accounts\\9", {{"screen_name", "bea"}});
    TestStore::AddDataSource("{F}", FacebookPhotosSource);
    TestStore::AddDataSource("{I}", InstagramPhotosSource, {{"tags", "cats,dogs"}});
    TestStore::AddDataSource("{R}", TwitterTrendsSource);
    TestStore::AddDataSource("{W}", TwitterTweetsSource);
    TDM dm({});
    dm.StartUp(TDM::UpdateCheckAtStart::None);
    TInstagramAccount account;
    // The tags suggestion window is opened for an account, so account 42 must be loaded from the
    // store first.
    ASSERT_TRUE(dm.Accounts().FindInstagramAccount("42", account));

    const std::pair<const char*, std::function<std::unique_ptr<QDialog>()>> windows[] = {
        {"FacebookPhotos",
         [&] { return std::make_unique<TFormSettingsDataSourcesFacebookPhotos>(dm, "{F}"); }},
        {"InstagramPhotos",
         [&] { return std::make_unique<TFormSettingsDataSourcesInstagramPhotos>(dm, "{I}"); }},
        {"TwitterTrends",
         [&] { return std::make_unique<TFormSettingsDataSourcesTwitterTrends>(dm, "{R}"); }},
        {"TwitterTweets",
         [&] { return std::make_unique<TFormSettingsDataSourcesTwitterTweets>(dm, "{W}"); }},
        {"InstagramTagsSuggest",
         [&] { return std::make_unique<TFormInstagramTagsSuggest>(dm, account); }},
    };
    // The scale only names the pictures, for example "TwitterTrends-at-2.png"; it is "1" when
    // QT_SCALE_FACTOR is unset.
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", "1");
    const QString shots = QDir::currentPath() + QStringLiteral("/screenshots");
    QDir().mkpath(shots);
    // The available geometry leaves out the areas the desktop reserves, such as a task bar.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const auto& [name, open] : windows) {
        SCOPED_TRACE(name);
        const std::unique_ptr<QDialog> window = open();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Only the trends window has this list; waiting for its three places makes the picture and
        // the checks see it filled.
        if (auto* places = window->findChild<QListWidget*>("ListBoxAvaiable")) {
            EXPECT_TRUE(PollUntil([places] { return places->count() == 3; }, 10000));
        }
        // Lets queued events run before the window is measured and grabbed.
        QTest::qWait(50);
        EXPECT_LE(window->width(), screen.width());
        // height() is the client area only, so the title bar allowance is added: 728 + 40 still
        // fits a 768 px screen.
        EXPECT_LE(window->height() + TitleBarPx, screen.height());
        const QImage picture = window->grab().toImage();
        EXPECT_FALSE(picture.isNull());
        picture.save(QStringLiteral("%1/%2-at-%3.png").arg(shots, QLatin1String(name), scale));
        // Comparing with an empty list makes gtest print any offending captions or controls on
        // failure.
        EXPECT_EQ(CutCaptions(window.get()), QStringList());
        EXPECT_EQ(UnnamedControls(window.get()), QStringList());
        // Closes the dialog before the unique_ptr deletes it at the end of the iteration.
        window->reject();
    }
}

}  // namespace

/*
 * Google Test cases that drive the TDM module against a temporary profile, a test settings store
 * and fake Instagram and Facebook services. Each test builds a TempProfile before the TDM, and
 * sets any service address variables before that, so the module sees the test's folders and fakes
 * from construction on. Store entries are mostly written after the TDM exists and before StartUp,
 * which is where accounts and sources are loaded. Asynchronous fetches, likes and refreshes are
 * awaited with PollUntil and a timeout. Saved lists are read back from the cache files with
 * LoadValue.
 */
#include "AccountLists.h"
#include "CacheFiles.h"
#include "FakeFacebook.h"
#include "FakeInstagram.h"
#include "PictureCache.h"
#include "PollUntil.h"
#include "QtPrinters.h"
#include "ScopedEnvironment.h"
#include "SourceCaches.h"
#include "TDM.h"
#include "TSafeRegistry.h"
#include "TempProfile.h"
#include "TestPictures.h"
#include "TestStore.h"
#include "WriteLockHolder.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSessionManager>
#include <QSignalSpy>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Creates or truncates the file so that it holds one byte. ASSERT_TRUE in a void helper ends only
// the helper, not the calling test.
void Touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

// What the windows would show: the notices the module raises, those raised before the sink
// exists included.
class NoticeRecorder {
public:
    // The sink is set in the constructor. Notices raised earlier, including during TDM's own
    // construction, still reach it, so a recorder made after the module sees the start-up notices.
    explicit NoticeRecorder(TDM& dm) {
        dm.SetNoticeSink([this](const UserNotice& notice) { m_texts << notice.text; });
    }
    // Pending events run first so that notices delivered through the event loop are counted. The
    // exchange empties the list, so a later Take returns only notices raised since this one.
    QStringList Take() {
        QCoreApplication::processEvents();
        return std::exchange(m_texts, {});
    }

private:
    QStringList m_texts;
};

// An Instagram photos source of the account that an enabled desktop frame shows.
void AddInstagramSourceInUse(const QString& account, const QString& source) {
    // The account key must exist so that the source's "id" names an account the module loads.
    TestStore::Write("Instagram\\Accounts\\" + account);
    TestStore::AddSourceInUse(source, InstagramPhotosSource).WriteString("id", account);
}

// A module with a follow and two photos in memory that only a save puts into the caches.
void ChangeTheLists(TDM& dm, const QString& source) {
    // The follow is applied in memory through the module. Only a save writes it to the account's
    // follows file.
    TInstagramUser user;
    user.id = "u1";
    dm.ApplyInstagramFollow(user, source, true);
    TDataSourceList* entry = dm.FindDataSource(source);
    ASSERT_NE(entry, nullptr);
    // The start-up fetch of the source (which finds no service) has ended: a running one would
    // keep the cache to itself.
    ASSERT_TRUE(PollUntil(
        [entry] { return !entry->busy && (!entry->worker || entry->worker->isFinished()); },
        10000));
    // The photo list is set directly. Two entries let ExpectTheListsKept check both the size and
    // the last id.
    entry->instagramPhotos.resize(2);
    entry->instagramPhotos[0].id = "m1";
    entry->instagramPhotos[1].id = "m2";
}

// Passes only if a save wrote exactly one follow (u1) and two photos ending with m2. A missing or
// unreadable file fails LoadValue and stops the check.
void ExpectTheListsKept(const DataFolders& folders, const QString& account, const QString& source) {
    TInstagramUsersAndPhotos follows;
    ASSERT_TRUE(LoadValue(InstagramFollowsFile(folders.instagram, account), follows));
    ASSERT_EQ(follows.size(), 1);
    EXPECT_EQ(follows[0].user.id, "u1");
    TInstagramPhotos photos;
    ASSERT_TRUE(
        LoadValue(SourceCacheFile(InstagramPhotosSource, source, account, folders), photos));
    ASSERT_EQ(photos.size(), 2);
    EXPECT_EQ(photos[1].id, "m2");
}

// A signed-in Facebook account with its name and token.
void AddFacebookAccount(TDM& dm, const QString& uid, const QString& name, const QString& token) {
    // The token is stored enciphered by the same module, so its loader can decipher it back to the
    // given text.
    TSafeRegistry key = TestStore::Write("Facebook\\Accounts\\" + uid);
    key.WriteString("access_token", dm.EncipherStored(token));
    key.WriteString("name", name);
}

// True once no Facebook account is refreshing. It is also true when there are no accounts.
bool FacebookAccountsRefreshed(TDM& dm) {
    for (const TFacebookAccount& account : dm.Accounts().Facebook())
        if (account.refreshing) return false;
    return true;
}

// Returns an empty array when the file cannot be opened, so a missing file compares unequal to
// saved bytes instead of erroring.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The program's way with a settings file that cannot be written, while the object lives.
struct ContinueInMemoryForThisTest {
    // Makes a failed settings write keep the values in memory for the lifetime of this object.
    ContinueInMemoryForThisTest() {
        platform::SettingsDatabase::SetOnWriteFailure(
            platform::SettingsDatabase::OnWriteFailure::ContinueInMemory);
    }
    // Sets Report on destruction, whatever mode was set before construction.
    ~ContinueInMemoryForThisTest() {
        platform::SettingsDatabase::SetOnWriteFailure(
            platform::SettingsDatabase::OnWriteFailure::Report);
    }
};

// Moves what the write-ahead log holds into the file, so that its bytes stay as they are.
void Checkpoint(const QString& path) {
    // A separate connection checkpoints the database. TRUNCATE empties the write-ahead log, so the
    // main file alone holds all data and its bytes can be compared later. Closing releases the
    // connection before another holder locks the file.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

}  // namespace

TEST(TDM, AFirstStartCreatesTheFoldersAndTheInstallationIdentity) {
    TempProfile profile;
    QString guid;
    {
        // The test expects the "/L" argument to still give Normal mode.
        TDM dm({"/L"});
        EXPECT_EQ(dm.Mode(), RunMode::Normal);
        EXPECT_EQ(dm.Folders().data, profile.DataFolder());
        for (const char* sub : {"facebook/images", "instagram/images", "computerphotos",
                                "twitter/images", "twitter/tweets", "twitter/trends", "rss/images",
                                "pinterest/images", "evernote", "virtual"})
            EXPECT_TRUE(QDir(profile.DataFolder() + sub).exists()) << sub;
        // A first start creates the installation GUID: braces around upper-case hex groups of
        // 8-4-4-4-12 digits.
        guid = dm.Settings().ReadString("virtualServer", "GUID", {});
        EXPECT_TRUE(QRegularExpression("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$")
                        .match(guid)
                        .hasMatch())
            << guid.toStdString();
        const ProductIdentity& identity = dm.Identity();
        // The running version is stored in lower case. A first start has no earlier version, so
        // SameVersionAsLastRun is false.
        EXPECT_EQ(dm.Settings().ReadString("General", "VersionNumber", {}),
                  identity.versionText.toLower());
        EXPECT_FALSE(dm.SameVersionAsLastRun());
        EXPECT_EQ(identity.versionedTitle, "Tilevista V." + identity.versionText);
        EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+\\.\\d+\\.\\d+$")
                        .match(identity.versionText)
                        .hasMatch());
        EXPECT_EQ(identity.updateInformationAddress.section('/', -1), "fb-update.inf");
    }
    // Leftovers in virtual/ check the next start: it deletes files there and keeps folders.
    Touch(profile.DataFolder() + "virtual/left-over.tmp");
    QDir().mkpath(profile.DataFolder() + "virtual/kept-folder");
    // A second start against the same profile reads the same GUID and finds the version it stored.
    TDM again({});
    EXPECT_EQ(again.Settings().ReadString("virtualServer", "GUID", {}), guid);
    EXPECT_TRUE(again.SameVersionAsLastRun());
    EXPECT_FALSE(QFile::exists(profile.DataFolder() + "virtual/left-over.tmp"));
    EXPECT_TRUE(QDir(profile.DataFolder() + "virtual/kept-folder").exists());
}

TEST(TDM, TheWindowClassFlagIsTakenOnce) {
    TempProfile profile;
    // The test expects this argument to select screensaver mode.
    TDM dm({"/s:99"});
    EXPECT_EQ(dm.Mode(), RunMode::ScreenSaver);
    // The flag is handed out once: true on the first call, false on every later one.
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
    // An empty optional writes no "enabled" value, and the test expects that output to count as
    // on. For example, "only a desktop frame" leaves the screensaver on with no frame, so the
    // wizard is needed. "screensaver off" leaves only the desktop on, and it has its frame.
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
        // Each case gets a fresh profile and module. The store is written after construction, so
        // IsWizardNeeded reads the store at call time.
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
    QDir().mkpath(QFileInfo(profile.SettingsDatabase()).absolutePath());
    {
        QFile damaged(profile.SettingsDatabase());
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        // The file is filled with 4096 bytes that are not a valid database header.
        damaged.write(QByteArray(4096, '\x13'));
    }
    {
        // Starting moves the file aside under a ".broken-" name and builds a new store, which is
        // why a GUID can still be read.
        TDM dm({});
        const QStringList shown = NoticeRecorder(dm).Take();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown.first().contains(profile.SettingsDatabase() + ".broken-"))
            << shown.first().toStdString();
        EXPECT_FALSE(dm.Settings().ReadString("virtualServer", "GUID", {}).isEmpty());
    }
    // The next start finds the rebuilt file valid, so no notice is raised again.
    TDM next({});
    EXPECT_TRUE(NoticeRecorder(next).Take().isEmpty());
}

// Another program holds the settings file longer than the store waits: the module starts on
// what it read, keeps working in memory, tells the user once and leaves the file alone.
TEST(TDM, ASettingsFileThatCannotBeWrittenIsReadAndTheUserToldOnce) {
    TempProfile profile;
    const QString path = profile.SettingsDatabase();
    // Shortens how long the store waits on a busy file, so the held lock makes writes fail
    // quickly.
    ShortBusyTimeout busyTimeout(150);
    QString guid;
    {
        TDM first({});
        guid = first.Settings().ReadString("virtualServer", "GUID", {});
    }
    // Checkpointing first means the captured bytes are the whole database, so any later write
    // would change them.
    Checkpoint(path);
    const QByteArray before = FileBytes(path);
    const ContinueInMemoryForThisTest continueInMemory;
    // The holder keeps a write lock on the settings file until it is reset.
    auto holder = std::make_unique<WriteLockHolder>(path);
    ASSERT_TRUE(holder->Holds());
    {
        TDM dm({});  // writes the version it runs, which the file refuses
        NoticeRecorder notices(dm);
        const QStringList shown = notices.Take();
        ASSERT_EQ(shown.size(), 1);
        // The notice names the path on a line of its own and says the file is locked.
        EXPECT_TRUE(shown[0].contains("\n" + path + "\n")) << shown[0].toStdString();
        EXPECT_TRUE(shown[0].contains("locked")) << shown[0].toStdString();
        EXPECT_EQ(dm.Settings().ReadString("virtualServer", "GUID", {}), guid);
        // The write lands in memory: reading back gives 9, not the default 4, and raises no second
        // notice.
        dm.Settings().WriteInteger("General", "CPU", 9);
        EXPECT_EQ(dm.Settings().ReadInteger("General", "CPU", 4), 9);
        EXPECT_TRUE(notices.Take().isEmpty());
    }
    // A second module started while the lock is still held raises no notice, so "once" holds
    // across module instances.
    TDM again({});
    EXPECT_TRUE(NoticeRecorder(again).Take().isEmpty()) << "told once";
    // After the lock is released the file bytes still match the checkpointed copy: nothing was
    // written to it.
    holder.reset();
    EXPECT_EQ(FileBytes(path), before);
}

// The session manager asks to save at checkpoints and at a logout the user may still cancel.
TEST(TDM, TheSessionManagersSaveRequestKeepsTheListsAndTheProgramRunsOn) {
    TempProfile profile;
    AddInstagramSourceInUse("acct", "{ig}");
    TDM dm({});
    dm.StartUp();
    ChangeTheLists(dm, "{ig}");
    int exits = 0;
    QObject::connect(&dm, &TDM::exitRequested, [&exits] { ++exits; });
    // The test needs the application's session manager object. Without it there is nothing to emit
    // the request with.
    auto* manager = qApp->findChild<QSessionManager*>();
    ASSERT_NE(manager, nullptr);

    // The request is emitted directly. processEvents lets queued handlers run before the checks.
    // The program must not ask to exit, and the lists must already be in the cache files.
    emit qApp->commitDataRequest(*manager);
    QCoreApplication::processEvents();
    EXPECT_EQ(exits, 0);
    ExpectTheListsKept(dm.Folders(), "acct", "{ig}");
}

// When the session really ends, the session manager's "die" reaches the application as a quit
// event (Qt's session management on X11). It must leave the event loop with its windows up and
// the last-window rule off, as the program runs; the shutdown then keeps the lists.
TEST(TDM, TheEndOfTheSessionLeavesTheLoopAndTheShutdownKeepsTheLists) {
    TempProfile profile;
    AddInstagramSourceInUse("acct", "{ig}");
    auto dm = std::make_unique<TDM>(QStringList{});
    dm->StartUp();
    ChangeTheLists(*dm, "{ig}");
    const DataFolders folders = dm->Folders();
    QWidget window;
    window.show();
    // The application-wide setting is saved so it can be restored for later tests.
    const bool quitOnLastWindowClosed = QApplication::quitOnLastWindowClosed();
    QApplication::setQuitOnLastWindowClosed(false);
    // Sent once exec has started the loop, like the quit event that ends a session.
    QTimer::singleShot(0, [] {
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(qApp, &quit);
    });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(7); });  // bounds the test
    // Exit code 0 means the quit event left the loop. Code 7 would mean the bounding timer did it.
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(window.isVisible());
    QApplication::setQuitOnLastWindowClosed(quitOnLastWindowClosed);
    // Destroying the module is the shutdown that saves. The folders were copied earlier because dm
    // is gone after this.
    dm.reset();
    ExpectTheListsKept(folders, "acct", "{ig}");
}

TEST(TDM, TheAccountsSignedInAreLoadedAtStartUpAndFollowsKeptAtShutdown) {
    TempProfile profile;
    TInstagramUsersAndPhotos follows(1);
    follows[0].user.id = "77";
    {
        TDM dm({});
        // One registry object is reopened for each key. Every key is written before StartUp, which
        // loads the accounts.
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
        // An unknown numeric id and text that is not a number both find no account.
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
        // InstagramFollows matches whole user ids: "77" is found, "7" is not.
        EXPECT_FALSE(TDM::InstagramFollows(instagram, "77"));
        instagram.follows = follows;
        EXPECT_TRUE(TDM::InstagramFollows(instagram, "77"));
        EXPECT_FALSE(TDM::InstagramFollows(instagram, "7"));
    }
    // Nothing replaced the follow list in this run: what shutdown kept is what it had.
    TInstagramUsersAndPhotos kept;
    // Shutdown wrote the account's follows file even though it was empty.
    EXPECT_TRUE(LoadValue(InstagramFollowsFile(profile.DataFolder() + "instagram/", "ig1"), kept));
    EXPECT_TRUE(kept.isEmpty());
    // Replacing the file with one follow shows that the next StartUp loads follows from it.
    ASSERT_TRUE(
        SaveValue(InstagramFollowsFile(profile.DataFolder() + "instagram/", "ig1"), follows));
    TDM again({});
    again.StartUp();
    ASSERT_EQ(again.Accounts().Instagram().size(), 1);
    EXPECT_EQ(again.Accounts().Instagram()[0].follows, follows);
}

TEST(TDM, AtStartUpInstagramAccountsFetchTheirFollowListsAndTheirSourcesTheirMedia) {
    TempProfile profile;
    FakeInstagram fake;
    // The address is set before the module is built, so its Instagram requests go to the fake.
    const ScopedEnvironment address("TILEVISTA_INSTAGRAM_ADDRESS", fake.BaseAddress().toUtf8());
    const QString picture = fake.Web().Address("/ada.png");
    fake.Web().Answer("/ada.png", {.body = EncodedPicture("PNG", 8)});
    // One follow page with one user, whose picture the fake web server serves.
    fake.SetFollowPages("users/self/follows", {{{"7", "ada", picture}}});
    fake.SetMedia("media/popular", {{.id = "m1", .standard = fake.Web().Address("/m1.jpg")}});
    fake.SetMedia("users/self/feed", {});
    TDM dm({});
    TSafeRegistry key;
    ASSERT_TRUE(key.OpenKey("Instagram\\Accounts\\ig1", true));
    key.WriteString("access_token", dm.EncipherStored("ig-token"));
    TestStore::AddSourceInUse("{ig}", InstagramPhotosSource).WriteString("id", "ig1");

    dm.StartUp();
    // StartUp only starts the refresh, so the account is still refreshing right after it returns.
    EXPECT_TRUE(dm.Accounts().Instagram()[0].refreshing);
    ASSERT_TRUE(PollUntil(
        [&] {
            return !dm.Accounts().Instagram()[0].refreshing && !dm.FindDataSource("{ig}")->busy;
        },
        10000));
    TInstagramAccount account;
    ASSERT_TRUE(dm.FindInstagramAccount("ig1", account));
    ASSERT_EQ(account.follows.size(), 1);
    EXPECT_EQ(account.follows[0].user.username, "ada");
    EXPECT_TRUE(PollUntil(
        [&] {
            // The follow's picture is cached under the MD5 name of its address, possibly after the
            // follow list is done.
            return !FindCachedPicture(MD5Name(picture), dm.Folders().instagramImages).isEmpty();
        },
        10000));
    ASSERT_EQ(dm.FindDataSource("{ig}")->instagramPhotos.size(), 1);
    EXPECT_EQ(dm.FindDataSource("{ig}")->instagramPhotos[0].id, "m1");
    // The follow request carries the deciphered token in its query string.
    EXPECT_EQ(fake.RequestsTo("users/self/follows").first().target,
              "/v1/users/self/follows?access_token=ig-token");
}

// The product page like sends the page as "object", after the token when there is one.
TEST(TDM, LikeProductPagePostsThePageWithTheTokenWhenGiven) {
    TempProfile profile;
    FakeFacebook fake;
    const ScopedEnvironment address("TILEVISTA_FACEBOOK_ADDRESS", fake.Address().toUtf8());
    TDM dm({});
    // With a token, access_token comes first in the form body. With an empty token only the
    // percent-encoded object is sent.
    const struct {
        QString token;
        QByteArray body;
    } cases[] = {
        {"fb-token", "access_token=fb-token&object=https%3A%2F%2Fexample.org%2Fapp%3Fa%3D1"},
        {"", "object=https%3A%2F%2Fexample.org%2Fapp%3Fa%3D1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token.toStdString());
        // Counting first lets each case wait for exactly one more like at the fake.
        const qsizetype before = fake.PageLikes().size();
        dm.LikeProductPage({}, c.token, "https://example.org/app?a=1");
        ASSERT_TRUE(PollUntil([&] { return fake.PageLikes().size() == before + 1; }, 10000));
        EXPECT_EQ(fake.PageLikes().last(), "https://example.org/app?a=1");
        EXPECT_EQ(fake.Web().Requests().last().body, c.body);
    }
}

TEST(TDM, ALikeOrFollowShowsAtOnceAndFollowsWhatTheServiceHolds) {
    TempProfile profile;
    FakeInstagram fake;
    const ScopedEnvironment address("TILEVISTA_INSTAGRAM_ADDRESS", fake.BaseAddress().toUtf8());
    AddInstagramSourceInUse("acct", "{ig}");
    TDM dm({});
    dm.StartUp();
    TDataSourceList* entry = dm.FindDataSource("{ig}");
    ASSERT_NE(entry, nullptr);
    // Waiting for the start-up fetch to end keeps it from overwriting the photo set up below.
    ASSERT_TRUE(PollUntil([entry] { return !entry->busy; }, 10000));
    entry->instagramPhotos.resize(1);
    entry->instagramPhotos[0].id = "m1";
    // Starting from 4 likes, a like must show 5 at once and go back to 4 if refused.
    entry->instagramPhotos[0].likes.count = 4;
    const auto photo = [entry] { return entry->instagramPhotos.at(0); };
    QList<bool> reverted;
    QObject::connect(&dm, &TDM::instagramLikeReverted,
                     [&](const QString& media, const QString& source, bool liked) {
                         EXPECT_EQ(media, "m1");
                         EXPECT_EQ(source, "{ig}");
                         reverted << liked;
                     });

    // Refused: shown at once, then put back.
    fake.Answer("media/m1/likes", FakeInstagram::Error(400, "OAuthAccessTokenException"));
    // The photo changes before any answer, and the refusal later emits instagramLikeReverted with
    // liked false.
    dm.LikeInstagramMedia("m1", "{ig}", true);
    EXPECT_TRUE(photo().user_has_liked);
    EXPECT_EQ(photo().likes.count, 5);
    ASSERT_TRUE(PollUntil([&] { return !reverted.isEmpty(); }, 10000));
    EXPECT_EQ(reverted, QList<bool>{false});
    EXPECT_FALSE(photo().user_has_liked);
    EXPECT_EQ(photo().likes.count, 4);

    // Taken: it stays.
    fake.AcceptLikes("m1");
    dm.LikeInstagramMedia("m1", "{ig}", true);
    ASSERT_TRUE(PollUntil([&] { return fake.RequestsTo("media/m1/likes").size() == 2; }, 10000));
    // The short wait and event pass give a wrong revert time to arrive. None must, so the count
    // stays 5.
    QThread::msleep(200);
    QCoreApplication::processEvents();
    EXPECT_EQ(reverted.size(), 1);
    EXPECT_TRUE(photo().user_has_liked);
    EXPECT_EQ(photo().likes.count, 5);

    // An unfollow of a private account the service still counts as followed.
    TInstagramUser user;
    user.id = "u9";
    // The follow is first applied locally. The fake then reports the relationship as only
    // requested.
    dm.ApplyInstagramFollow(user, "{ig}", true);
    fake.SetRelationship("u9", "requested");
    const auto follows = [&dm] {
        TInstagramAccount account;
        return dm.FindInstagramAccount("acct", account) && TDM::InstagramFollows(account, "u9");
    };
    // The unfollow shows at once. The module then asks the service once for the relationship and
    // restores the follow it still reports.
    dm.SetInstagramFollow(user, "{ig}", false);
    EXPECT_FALSE(follows());
    EXPECT_TRUE(PollUntil(follows, 10000));
    EXPECT_EQ(fake.RequestsTo("users/u9/relationship").size(), 1);
}

TEST(TDM, FollowingFromAPictureUpdatesTheFollowListOfTheSourcesAccount) {
    TempProfile profile;
    AddInstagramSourceInUse("acct", "{ig}");
    TDM dm({});
    dm.StartUp();
    ASSERT_NE(dm.FindDataSource("{ig}"), nullptr);
    // With no fetcher available the source's start-up fetch cannot run, so it stays busy.
    EXPECT_TRUE(dm.FindDataSource("{ig}")->busy) << "no Instagram fetcher yet: it cannot start";

    TInstagramUser user;
    user.id = "u1";
    auto follows = [&dm] {
        TInstagramAccount account;
        dm.FindInstagramAccount("acct", account);
        return account.follows.size();
    };
    dm.ApplyInstagramFollow(user, "{ig}", true);
    // Applying the same follow twice keeps one entry.
    dm.ApplyInstagramFollow(user, "{ig}", true);
    EXPECT_EQ(follows(), 1);
    // An unknown source reaches no account, so the list is unchanged. Unfollowing on the real
    // source empties it.
    dm.ApplyInstagramFollow(user, "{nosuchsource}", false);
    EXPECT_EQ(follows(), 1);
    dm.ApplyInstagramFollow(user, "{ig}", false);
    EXPECT_EQ(follows(), 0);
}

TEST(TDM, TheFacebookAccountsAskForTheirFriendsAndOneThatFacebookRefusesIsReportedOnce) {
    FakeFacebook facebook;
    facebook.AddFriends(2);
    ScopedEnvironment address("TILEVISTA_FACEBOOK_ADDRESS", facebook.Address().toUtf8());
    TempProfile profile;
    TDM dm({});
    // The fake refuses the "expired" token and accepts AcceptedToken, so exactly one account
    // fails.
    AddFacebookAccount(dm, "4242", "Dana", "expired");
    AddFacebookAccount(dm, "4343", "Eli", FakeFacebook::AcceptedToken);
    // The spy is attached before StartUp, so a problem raised during start-up is counted.
    QSignalSpy problems(&dm, &TDM::accountProblem);
    dm.StartUp();
    ASSERT_EQ(dm.Accounts().Facebook().size(), 2);
    EXPECT_FALSE(FacebookAccountsRefreshed(dm)) << "each account refreshes its friends";

    ASSERT_TRUE(PollUntil([&] { return FacebookAccountsRefreshed(dm); }, 15000));
    ASSERT_EQ(problems.size(), 1);
    // The problem is reported as a list of placeholder=value texts naming the service and the
    // account.
    EXPECT_EQ(problems[0][0].toStringList(),
              (QStringList{"<#accountType>=Facebook", "<#name>=Dana"}));
    TFacebookAccount eli;
    ASSERT_TRUE(dm.FindFacebookAccount(4343, eli));
    EXPECT_TRUE(eli.friends_received);
    EXPECT_EQ(eli.friends.size(), 2);
    TFacebookFriends cached;
    // The friends fetched for the accepted account are written to its cache file and equal the
    // in-memory list.
    ASSERT_TRUE(LoadValue(FacebookFriendsFile(dm.Folders().facebook, 4343), cached));
    EXPECT_EQ(cached, eli.friends);
}

TEST(TDM, FriendsRequestsStoppedByAnAccountReloadWarnAboutNothing) {
    FakeFacebook facebook;
    // Every send stalls, so no friends request ever gets an answer.
    facebook.RefuseEverySend(FakeFacebook::Trouble::Stall);
    ScopedEnvironment address("TILEVISTA_FACEBOOK_ADDRESS", facebook.Address().toUtf8());
    TempProfile profile;
    TDM dm({});
    AddFacebookAccount(dm, "4242", "Dana", FakeFacebook::AcceptedToken);
    QSignalSpy problems(&dm, &TDM::accountProblem);
    dm.StartUp();
    ASSERT_TRUE(PollUntil([&] { return facebook.Sends().size() == 1; }, 5000));

    // The reload stops the stalled request and sends a new one, giving two sends at the fake.
    dm.ReloadFacebookAccounts();
    ASSERT_TRUE(PollUntil([&] { return facebook.Sends().size() == 2; }, 5000));
    // The wait always runs its full 500 ms, giving a warning from the stopped request time to
    // arrive. None must.
    PollUntil([] { return false; }, 500);
    EXPECT_EQ(problems.size(), 0);
    EXPECT_FALSE(FacebookAccountsRefreshed(dm)) << "the new request is still waiting";
}

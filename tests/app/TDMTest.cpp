#include "CacheFiles.h"
#include "QtPrinters.h"
#include "SourceCaches.h"
#include "TDM.h"
#include "TSafeRegistry.h"
#include "TempProfile.h"
#include "WriteLockHolder.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QSessionManager>
#include <QTimer>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

void touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

void addFrame(int set, const QString& id, std::optional<bool> enabled,
              const QString& subFrames = {}) {
    TSafeRegistry frame;
    const QString sets[] = {"DesktopBackground", "ScreenSaver", "LogonScreen"};
    ASSERT_TRUE(frame.OpenKey(sets[set] + "\\Frames\\" + id + "\\Background", true));
    ASSERT_TRUE(frame.OpenKey(sets[set] + "\\Frames\\" + id, false));
    if (enabled) frame.WriteBool("enabled", *enabled);
    if (!subFrames.isEmpty()) frame.WriteString("subFramesOrder", subFrames);
}

void addSubFrame(const QString& id) {
    TSafeRegistry sub;
    ASSERT_TRUE(sub.OpenKey("SubFrames\\" + id + "\\1\\GeneralPhotos", true));
}

bool keyExists(const QString& path) {
    return TSafeRegistry().OpenKey(path, false);
}

// The texts of the message boxes that are up, closed once read.
QStringList takeShownMessages() {
    QStringList texts;
    QCoreApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
            texts << box->text();
            box->close();
        }
    QCoreApplication::processEvents();
    return texts;
}

// An Instagram photos source of the account that an enabled desktop frame shows.
void addInstagramSourceInUse(const QString& account, const QString& source) {
    TSafeRegistry key;
    ASSERT_TRUE(key.OpenKey("Instagram\\Accounts\\" + account, true));
    ASSERT_TRUE(key.OpenKey("DataSources\\" + source, true));
    key.WriteInteger("type", 1);
    key.WriteString("id", account);
    ASSERT_TRUE(key.OpenKey("DesktopBackground\\Frames\\{F}", true));
    key.WriteBool("enabled", true);
    key.WriteString("subFramesOrder", "{S}");
    ASSERT_TRUE(key.OpenKey("SubFrames\\{S}", true));
    key.WriteBool("enabled", true);
    key.WriteInteger("type", 2);
    ASSERT_TRUE(key.OpenKey("SubFrames\\{S}\\2", true));
    key.WriteString("dataSourceGUID", source);
}

// A module with a follow and two photos in memory that only a save puts into the caches.
void changeTheLists(TDM& dm, const QString& source) {
    TInstagramUser user;
    user.id = "u1";
    dm.ApplyInstagramFollow(user, source, true);
    TDataSourceList* entry = dm.FindDataSource(source);
    ASSERT_NE(entry, nullptr);
    entry->instagramPhotos.resize(2);
    entry->instagramPhotos[0].id = "m1";
    entry->instagramPhotos[1].id = "m2";
}

void expectTheListsKept(const DataFolders& folders, const QString& account, const QString& source) {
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

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The program's way with a settings file that cannot be written, while the object lives.
struct ContinueInMemoryForThisTest {
    ContinueInMemoryForThisTest() {
        platform::SettingsDatabase::setOnWriteFailure(
            platform::SettingsDatabase::OnWriteFailure::ContinueInMemory);
    }
    ~ContinueInMemoryForThisTest() {
        platform::SettingsDatabase::setOnWriteFailure(
            platform::SettingsDatabase::OnWriteFailure::Report);
    }
};

// Moves what the write-ahead log holds into the file, so that its bytes stay as they are.
void checkpoint(const QString& path) {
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
        EXPECT_EQ(dm.Settings().ReadString("General", "VersionNumber", {}),
                  dm.VersionText().toLower());
        EXPECT_FALSE(dm.SameVersionAsLastRun());
        EXPECT_EQ(dm.VersionedTitle(), "Tilevista V." + dm.VersionText());
        EXPECT_TRUE(
            QRegularExpression("^\\d+\\.\\d+\\.\\d+\\.\\d+$").match(dm.VersionText()).hasMatch());
        EXPECT_EQ(dm.UpdateInformationAddress().section('/', -1), "fb-update.inf");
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

TEST(TDM, TheDownloadPoolGrowsWithTheProcessorShare) {
    struct Case {
        int cpu, processors, threads;
    };
    const std::vector<Case> cases = {{4, 4, 3},  {4, 1, 1},  {100, 8, 160}, {1, 1, 1},
                                     {10, 4, 8}, {5, 2, 2},  {25, 2, 10},   {3, 1, 1},
                                     {0, 8, 1},  {-5, 4, 1}, {7, 3, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(TDM::DownloadPoolSizeFor(c.cpu, c.processors), c.threads)
            << c.cpu << " x " << c.processors;
}

TEST(TDM, CountsTheFramesOfEachOutput) {
    TempProfile profile;
    TDM dm({});
    EXPECT_EQ(dm.CountFrames(0, false), 0);
    addFrame(0, "{A}", true);
    addFrame(0, "{B}", false);
    addFrame(0, "{C}", std::nullopt);  // a missing flag counts as off
    addFrame(1, "{D}", true);
    addFrame(2, "{E}", true);
    TSafeRegistry broken;
    ASSERT_TRUE(broken.OpenKey("DesktopBackground\\Frames\\{F}", true));
    broken.WriteString("enabled", "1");  // not an integer: does not enable the frame

    EXPECT_EQ(dm.CountFrames(0, false), 4);
    EXPECT_EQ(dm.CountFrames(0, true), 1);
    EXPECT_EQ(dm.CountFrames(1, true), 1);
    EXPECT_EQ(dm.CountFrames(2, true), 1);
    EXPECT_EQ(dm.CountFrames(7, false), 0);
}

TEST(TDM, DeletingAFrameTakesItsSubFramesWhenAsked) {
    TempProfile profile;
    TDM dm({});
    for (const char* id : {"{S1}", "{S2}", "{S3}", "{S4}"}) addSubFrame(id);
    addFrame(0, "{A}", true, "{S1},{S2},{MISSING}");
    addFrame(1, "{B}", true, "{S3}");

    EXPECT_TRUE(dm.DeleteFrame(0, "{A}", true));
    EXPECT_FALSE(keyExists("DesktopBackground\\Frames\\{A}"));
    EXPECT_FALSE(keyExists("SubFrames\\{S1}"));
    EXPECT_FALSE(keyExists("SubFrames\\{S2}"));
    EXPECT_TRUE(keyExists("DesktopBackground\\Frames"));

    EXPECT_TRUE(dm.DeleteFrame(1, "{B}", false));
    EXPECT_TRUE(keyExists("SubFrames\\{S3}"));
    EXPECT_FALSE(dm.DeleteFrame(1, "{B}", false));  // already gone
    EXPECT_FALSE(dm.DeleteFrame(5, "{B}", false));  // no such output

    EXPECT_TRUE(dm.DeleteSubFrame("{S4}"));
    EXPECT_FALSE(dm.DeleteSubFrame("{S4}"));
    EXPECT_FALSE(dm.DeleteSubFrame(""));
    EXPECT_TRUE(keyExists("SubFrames"));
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
        TSafeRegistry reg;
        if (c.desktopOn) {
            ASSERT_TRUE(reg.OpenKey("DesktopBackground", true));
            reg.WriteBool("enabled", *c.desktopOn);
        }
        if (c.screenSaverOn) {
            ASSERT_TRUE(reg.OpenKey("ScreenSaver", true));
            reg.WriteBool("enabled", *c.screenSaverOn);
        }
        if (c.desktopFrame) addFrame(0, "{A}", true);
        if (c.screenSaverFrame) addFrame(1, "{B}", true);
        EXPECT_EQ(dm.IsWizardNeeded(), c.needed);
    }
}

TEST(TDM, StoredTokensAreRealAesUnderTheMachinePassPhrase) {
    TempProfile profile;
    TDM dm({});
    const QString token = "EAAB\u00e9-token/with+chars=";
    const QString stored = dm.EncipherStored(token);
    EXPECT_NE(stored, dm.EncipherStored(token)) << "salted: equal tokens differ when stored";
    EXPECT_FALSE(stored.contains("EAAB"));
    EXPECT_EQ(dm.DecipherStored(stored), token);

    // Any AES-256-CBC tool with the pass phrase reads it: it is not a home-made scramble.
    QProcess openssl;
    openssl.start(
        "openssl",
        {"enc", "-d", "-aes-256-cbc", "-pbkdf2", "-iter", "10000", "-md", "sha256", "-a", "-A",
         "-pass", "pass:" + TDM::MachinePassPhrase(QCoreApplication::applicationFilePath())});
    openssl.write(stored.toLatin1());
    openssl.closeWriteChannel();
    ASSERT_TRUE(openssl.waitForFinished(10000));
    EXPECT_EQ(QString::fromUtf8(openssl.readAllStandardOutput()), token);

    // Another machine or program name gives another pass phrase, which does not fit.
    const QString phrase = TDM::MachinePassPhrase("/opt/Other/Tilevista.exe");
    EXPECT_EQ(phrase.size(), 6 + 8 + QString("tilevista").size() + 4);
    EXPECT_TRUE(phrase.mid(6 + 8).startsWith("tilevista"));
    EXPECT_EQ(dm.DecipherStored("not base64 at all!"), QString());
    EXPECT_EQ(dm.DecipherStored(""), QString());
    EXPECT_EQ(dm.DecipherStored(stored.left(stored.size() - 4)), QString());
}

TEST(TDM, ADamagedSettingsFileIsMovedAsideAndTheUserToldOnce) {
    TempProfile profile;
    QDir().mkpath(QFileInfo(profile.settingsDatabase()).absolutePath());
    {
        QFile damaged(profile.settingsDatabase());
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray(4096, '\x13'));
    }
    {
        TDM dm({});
        const QStringList shown = takeShownMessages();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown.first().contains(profile.settingsDatabase() + ".broken-"))
            << shown.first().toStdString();
        EXPECT_FALSE(dm.Settings().ReadString("virtualServer", "GUID", {}).isEmpty());
    }
    TDM next({});
    EXPECT_TRUE(takeShownMessages().isEmpty());
}

// Another program holds the settings file longer than the store waits: the module starts on
// what it read, keeps working in memory, tells the user once and leaves the file alone.
TEST(TDM, ASettingsFileThatCannotBeWrittenIsReadAndTheUserToldOnce) {
    TempProfile profile;
    const QString path = profile.settingsDatabase();
    ShortBusyTimeout busyTimeout(150);
    QString guid;
    {
        TDM first({});
        guid = first.Settings().ReadString("virtualServer", "GUID", {});
    }
    takeShownMessages();
    checkpoint(path);
    const QByteArray before = fileBytes(path);
    const ContinueInMemoryForThisTest continueInMemory;
    auto holder = std::make_unique<WriteLockHolder>(path);
    ASSERT_TRUE(holder->holds());
    {
        TDM dm({});  // writes the version it runs, which the file refuses
        const QStringList shown = takeShownMessages();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].contains("\n" + path + "\n")) << shown[0].toStdString();
        EXPECT_TRUE(shown[0].contains("locked")) << shown[0].toStdString();
        EXPECT_EQ(dm.Settings().ReadString("virtualServer", "GUID", {}), guid);
        dm.Settings().WriteInteger("General", "CPU", 9);
        EXPECT_EQ(dm.Settings().ReadInteger("General", "CPU", 4), 9);
        EXPECT_TRUE(takeShownMessages().isEmpty());
    }
    TDM again({});
    EXPECT_TRUE(takeShownMessages().isEmpty()) << "told once";
    holder.reset();
    EXPECT_EQ(fileBytes(path), before);
}

// The session manager asks to save at checkpoints and at a logout the user may still cancel.
TEST(TDM, TheSessionManagersSaveRequestKeepsTheListsAndTheProgramRunsOn) {
    TempProfile profile;
    addInstagramSourceInUse("acct", "{ig}");
    TDM dm({});
    dm.StartUp();
    changeTheLists(dm, "{ig}");
    int exits = 0;
    QObject::connect(&dm, &TDM::exitRequested, [&exits] { ++exits; });
    auto* manager = qApp->findChild<QSessionManager*>();
    ASSERT_NE(manager, nullptr);

    emit qApp->commitDataRequest(*manager);
    QCoreApplication::processEvents();
    EXPECT_EQ(exits, 0);
    expectTheListsKept(dm.Folders(), "acct", "{ig}");
}

// When the session really ends, the session manager's "die" reaches the application as a quit
// event (Qt's session management on X11). It must leave the event loop with its windows up and
// the last-window rule off, as the program runs; the shutdown then keeps the lists.
TEST(TDM, TheEndOfTheSessionLeavesTheLoopAndTheShutdownKeepsTheLists) {
    TempProfile profile;
    addInstagramSourceInUse("acct", "{ig}");
    auto dm = std::make_unique<TDM>(QStringList{});
    dm->StartUp();
    changeTheLists(*dm, "{ig}");
    const DataFolders folders = dm->Folders();
    QWidget window;
    window.show();
    const bool quitOnLastWindowClosed = QApplication::quitOnLastWindowClosed();
    QApplication::setQuitOnLastWindowClosed(false);
    QTimer::singleShot(0, [] {
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(qApp, &quit);
    });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(7); });  // bounds the test
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(window.isVisible());
    QApplication::setQuitOnLastWindowClosed(quitOnLastWindowClosed);
    dm.reset();
    expectTheListsKept(folders, "acct", "{ig}");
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
    ASSERT_EQ(again.InstagramAccounts().size(), 1);
    EXPECT_EQ(again.InstagramAccounts()[0].follows, follows);
}

TEST(TDM, FollowingFromAPictureUpdatesTheFollowListOfTheSourcesAccount) {
    TempProfile profile;
    addInstagramSourceInUse("acct", "{ig}");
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

#pragma once

#include "AccountLists.h"
#include "DataFolders.h"
#include "DataModuleAccess.h"
#include "DataSourceScheduler.h"
#include "FacebookFriendsRequest.h"
#include "InstagramRequests.h"
#include "OutputMode.h"
#include "ProductIdentity.h"
#include "RunMode.h"
#include "SettingsFacade.h"
#include "SignInPages.h"
#include "StoredTokenCipher.h"
#include "TLanguageTable.h"
#include "UserNotice.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

namespace platform {
class SessionEndWatcher;
}
class DownloadPool;
class FacebookLikes;
class InstagramFollowRefresh;
class TCleanDirectoriesThread;
class UpdateCheck;

// The application data module: created first in every run mode and alive until the process
// ends. It owns what the whole program shares and wires the parts together; the work lives in
// the parts (account lists, token cipher, scheduler, download pool, language table...).
class TDM : public QObject, public DataModuleAccess {
    Q_OBJECT
public:
    // Comes up in the fixed order of the creation steps. arguments excludes the program path.
    explicit TDM(const QStringList& arguments, QObject* parent = nullptr);
    // Goes down in the fixed order of the shutdown steps; never reports an error, and a step
    // that fails does not keep the others from running.
    ~TDM() override;

    // The start-up step that every start runs after creation, before any window: loads the
    // signed-in accounts, marks the data sources that enabled frames use, refreshes the due ones
    // once and starts the one-minute refresh timer; in the normal run mode it then queues the
    // silent update check, unless General\AutoUpdate is off or the starter is a tool that runs
    // the module without the program (UpdateCheckAtStart::None).
    enum class UpdateCheckAtStart { Queued, None };
    void StartUp(UpdateCheckAtStart updateCheck = UpdateCheckAtStart::Queued);

    RunMode Mode() const { return m_runMode; }
    // The one-shot class flag: true once, for the first desktop window that asks.
    bool TakeWindowClassFlag() { return std::exchange(m_classFlag, false); }
    bool FirstMouseMove() const { return m_firstMouseMove; }

    const ProductIdentity& Identity() const { return m_identity; }
    // Whether the version that ran last (General\VersionNumber) is this one.
    bool SameVersionAsLastRun() const { return m_sameVersionAsLastRun; }

    const DataFolders& Folders() const override { return m_folders; }
    SettingsFacade& Settings() { return *m_settings; }
    int LargestMonitorSide() const { return m_largestMonitorSide; }
    int DownloadPoolSize() const { return m_downloadPoolSize; }

    // The follow button's colours (0x00BBGGRR).
    struct ButtonColours {
        quint32 blueNormal, blueHover, bluePressed, greenNormal, greenHover, greenPressed;
    };
    const ButtonColours& Colours() const { return m_colours; }

    QString Translate(const QString& key, const QStringList& placeholders = {},
                      const QString& defaultText = {}) const override;
    const TLanguageTable& Languages() const { return m_languages; }

    // What the user must see or answer (a missing language file, a settings file moved aside,
    // the update check's messages and question). The windows install the sink that shows them;
    // notices raised before that wait for it.
    void SetNoticeSink(UserNoticeSink sink);

    // Asks the product's data server for a newer version without waiting for the answer (the
    // tray's and the settings' button: manual; the start: silent). See UpdateCheck.
    void CheckForUpdates(bool manual);
    // Whether the address answers with an RSS feed (CheckRSSFeed in RssFeedCheck.h): blocks, so
    // for workers; the other form answers on the main thread, unless context is gone by then.
    static bool CheckRSSFeed(const QString& address, const QString& userName,
                             const QString& password);
    void CheckRSSFeed(const QString& address, const QString& userName, const QString& password,
                      QObject* context, std::function<void(bool isFeed)> answered);

    // The data sources in use and their refresh.
    DataSourceScheduler& DataSources() { return *m_dataSources; }
    TDataSourceList* FindDataSource(const QString& key) override {
        return m_dataSources->Find(key);
    }
    void DirectoryChanged(const platform::DirectoryWatcher* watcher) override;
    // A tool that composes or fetches once and ends has no use for folder watches, and closing
    // one costs the kernel a grace period (some 15 ms at the end of every run). Before StartUp.
    void StopWatchingPhotoFolders() { m_watchesPhotoFolders = false; }
    bool WatchesPhotoFolders() const override { return m_watchesPhotoFolders; }
    // The clock of due tests and last checks; tests set their own.
    TDateTime Now() const override { return m_clock(); }
    void SetClock(std::function<TDateTime()> clock) { m_clock = std::move(clock); }
    QTimer& TimerRefreshDataSources() { return m_timerRefreshDataSources; }

    // Pictures found by fetchers, downloaded by the pool into the source's images folder.
    bool QueueImageDownload(const QString& address, const QString& folder,
                            bool skipIfCached) override;
    void QueueImageDownloadAs(const QString& address, const QString& folder,
                              const QString& fileName) override;
    DownloadPool& Downloads() { return *m_downloads; }

    // The signed-in accounts.
    AccountLists& Accounts() { return m_accounts; }
    // Stops the running friends requests, reads the Facebook accounts again and starts a friends
    // request for each of them, which ends in CheckFacebookAccount.
    void ReloadFacebookAccounts();
    // Reads the Instagram accounts again and fetches each one's follow list anew.
    void ReloadInstagramAccounts();
    void ReloadTwitterAccounts() { m_accounts.ReloadTwitter(); }
    // Asks the windows for the sign-in window of the service ("--add-account").
    void RequestAccountSignIn(SignInService service) { emit accountSignInRequested(service); }
    // An account was signed in: the service's accounts are read again (Facebook's and
    // Instagram's with their workers) and the data sources that read the account are refreshed.
    void AccountAdded(SignInService service, const QString& accountId);
    bool FindFacebookAccount(qint64 uid, TFacebookAccount& account) const override {
        return m_accounts.FindFacebookAccount(uid, account);
    }
    bool FindFacebookAccountByText(const QString& uid, TFacebookAccount& account) const {
        return m_accounts.FindFacebookAccountByText(uid, account);
    }
    bool FindInstagramAccount(const QString& id, TInstagramAccount& account) const override {
        return m_accounts.FindInstagramAccount(id, account);
    }
    bool FindTwitterAccount(qint64 userId, TTwitterAccount& account) const override {
        return m_accounts.FindTwitterAccount(userId, account);
    }
    static bool InstagramFollows(const TInstagramAccount& account, const QString& userId) {
        return AccountLists::InstagramFollows(account, userId);
    }
    // Follows or unfollows a user for the Instagram account that the source names.
    void ApplyInstagramFollow(const TInstagramUser& user, const QString& sourceKey, bool follow);
    // Asks the service to follow or unfollow the user for the source's account. The follow list
    // shows the asked-for state at once; when the service holds another state (a refused
    // request, a private account), the list takes that one.
    void SetInstagramFollow(const TInstagramUser& user, const QString& sourceKey, bool follow);
    // Asks the service to like or unlike a media item for the source's account. The source's
    // copies of the item show the new state at once; when the service does not take it, they go
    // back and instagramLikeReverted says so.
    void LikeInstagramMedia(const QString& mediaId, const QString& sourceKey, bool like);
    // The likes of Facebook photos from the desktop (FacebookLikes): shown at once, put back when
    // Facebook does not take them.
    FacebookLikes& FacebookPhotoLikes() { return *m_facebookLikes; }
    // Likes the product's web page for the account that the token belongs to (after the user
    // agreed to the like prompt of a Facebook sign-in): a Graph POST of "me/og.likes" with the
    // page address as "object" and the token, when not empty, on a worker; its answer is not used.
    void LikeProductPage(const TFacebookAccount& account, const QString& accessToken,
                         const QString& pageAddress);

    // The frames of an output.
    int CountFrames(OutputMode mode, bool onlyEnabled);
    bool DeleteFrame(OutputMode mode, const QString& frameKey, bool withSubFrames);
    bool DeleteSubFrame(const QString& subFrameKey);

    // Account tokens as stored (StoredTokenCipher).
    QString EncipherStored(const QString& plainText) const { return m_tokens.Encipher(plainText); }
    QString DecipherStored(const QString& cipherText) const {
        return m_tokens.Decipher(cipherText);
    }

    // True when the desktop background or the screensaver is on but has no enabled frame.
    bool IsWizardNeeded();
    // Runs the first-run wizard modally (through the window that the user interface installs),
    // then says wizardClosed, so the desktop composes what the wizard made at once.
    void ShowWizard();
    void SetWizardRunner(std::function<void()> runner) { m_wizardRunner = std::move(runner); }

    // The settings window's Test: the running desktop composes its frames now.
    void RequestDesktopRefresh() { emit desktopRefreshRequested(); }
    // The desktop background's enabled value changed in the settings.
    void DesktopBackgroundEnabledChanged() { emit desktopBackgroundEnabledChanged(); }

    // The tray menu's Exit: asks the program to leave (the desktop window closes).
    void Exit() { emit exitRequested(); }
    // An account stopped working: the tray says so while the desktop is out of view, and the
    // desktop's error line when General\WarningIfAccountHasAProblem is on (the account checks of
    // the services call this).
    void ReportAccountProblem(const QString& accountType, const QString& name);
    // The completion of a friends request: the account takes what it found and is reported
    // when Facebook answered with its error.
    void CheckFacebookAccount(const FacebookFriendsResult& result);
    // Keeps what the shutdown keeps (the Instagram follow lists and the Instagram photo lists of
    // the data sources) while the program runs on, as the session manager asks at checkpoints.
    void Save();

signals:
    void exitRequested();
    void accountSignInRequested(SignInService service);
    void desktopRefreshRequested();
    void desktopBackgroundEnabledChanged();
    // The wizard closed, whether it wrote frames or not.
    void wizardClosed();
    // After AccountAdded has read the service's accounts again (the settings window's list).
    void accountAdded(SignInService service, const QString& accountId);
    // With the placeholders "<#accountType>=..." and "<#name>=...".
    void accountProblem(const QStringList& placeholders, bool warnOnDesktop);
    // A like or unlike asked for: the source's copies of the item show it already.
    void instagramLikeChanged(const QString& mediaId, const QString& sourceKey, bool liked);
    // A like or unlike the service did not take: the item's state is liked again.
    void instagramLikeReverted(const QString& mediaId, const QString& sourceKey, bool liked);
    // The follow list of the account holds the user now, or no longer: as asked, and again when
    // the service holds another state.
    void instagramFollowChanged(const QString& accountId, const QString& userId, bool following);

private:
    void Notify(const QString& text);
    void Notify(const UserNotice& notice);
    void TimerRefreshDataSourcesTimer();
    void StopCleaner();
    void StopFacebookFriendsRequests(std::chrono::milliseconds bound);
    // The account of an Instagram photos source; false when the source or account is unknown.
    bool FindSourceInstagramAccount(const QString& sourceKey, TInstagramAccount& account);

    RunMode m_runMode;
    ProductIdentity m_identity;
    DataFolders m_folders;
    StoredTokenCipher m_tokens;
    AccountLists m_accounts;
    bool m_classFlag = false;
    bool m_firstMouseMove = false;
    ButtonColours m_colours{};
    std::unique_ptr<SettingsFacade> m_settings;
    int m_largestMonitorSide = 0;
    TLanguageTable m_languages;
    UserNoticeSink m_noticeSink;
    QList<UserNotice> m_waitingNotices;
    std::unique_ptr<UpdateCheck> m_updateCheck;
    bool m_sameVersionAsLastRun = false;
    bool m_watchesPhotoFolders = true;
    int m_downloadPoolSize = 1;
    platform::SessionEndWatcher* m_sessionEnd = nullptr;
    std::function<void()> m_wizardRunner;
    std::function<TDateTime()> m_clock = &NowAsTDateTime;
    std::unique_ptr<DataSourceScheduler> m_dataSources;
    QTimer m_timerRefreshDataSources;
    std::unique_ptr<DownloadPool> m_downloads;
    std::unique_ptr<InstagramFollowRefresh> m_instagramFollows;
    InstagramRequests m_instagramRequests;    // likes, follows and comments asked for
    ServiceRequests m_facebookGraphRequests;  // the product page likes
    std::unique_ptr<FacebookLikes> m_facebookLikes;
    QPointer<TCleanDirectoriesThread> m_cleaner;
    QList<QPointer<TFacebookFriendsThread>> m_facebookFriendsThreads;  // running ones only
};

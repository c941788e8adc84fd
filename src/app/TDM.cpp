/*
 * Runs the running instance as its central object. The constructor builds the identity, folders,
 * token cipher and accounts, and then the settings, the data-source scheduler with one fetch
 * starter per source type, the download pool, the follow-list refresh and the update check.
 * StartUp then loads the accounts, refreshes the sources that are due and starts the minute timer.
 * The destructor tears these down in guarded steps, stopping timers and workers before releasing
 * the stores they use. Notices wait in m_waitingNotices until SetNoticeSink gives them a receiver.
 */
#include "TDM.h"

#include "AccountSources.h"
#include "ComputerPhotosSource.h"
#include "DownloadPool.h"
#include "Encodings.h"
#include "EvernoteSource.h"
#include "FacebookAccountCheck.h"
#include "FacebookLikes.h"
#include "FacebookPhotosSource.h"
#include "FacebookWorkers.h"
#include "FrameStore.h"
#include "InstagramFollowRefresh.h"
#include "InstagramPhotosSource.h"
#include "InstagramWorkers.h"
#include "OwnerOnly.h"
#include "PinterestSource.h"
#include "RssFeedCheck.h"
#include "RssSource.h"
#include "ScaledPhotoCache.h"
#include "ScreenMonitors.h"
#include "SessionEndWatcher.h"
#include "SettingsDatabase.h"
#include "StoreNotice.h"
#include "TCleanDirectoriesThread.h"
#include "TSafeRegistry.h"
#include "TwitterTrendsSource.h"
#include "TwitterTweetsSource.h"
#include "UpdateCheck.h"
#include "WorkerPoolSize.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QFileInfo>
#include <QThread>

#include <chrono>
#include <exception>
#include <utility>

namespace {

// Fetch workers abort their transfer at the stop request; this bounds the wait for one that
// does not, so that the end of the program never hangs on it.
constexpr std::chrono::milliseconds FetchWorkersStopBound{3000};

// In device pixels: the scene is composed in them, so a photo loaded smaller would show blurred.
int LargestSideOfMonitors() {
    // Starting at 0 means a machine with no monitors listed gives 0.
    int largest = 0;
    for (const platform::WallpaperMonitor& monitor : ScreenMonitors())
        largest = std::max({largest, monitor.rect.width(), monitor.rect.height()});
    return largest;
}

// One step of the shutdown or of a save: whatever it throws is noted and swallowed, so that the
// steps after it (joining threads above all) still run.
template <class Step>
void GuardedStep(const char* what, Step step) noexcept {
    // Everything is caught, which keeps the noexcept promise, so a step that throws cannot end the
    // program during shutdown.
    try {
        step();
    } catch (const std::exception& error) {
        qWarning("shutdown: %s failed: %s", what, error.what());
    } catch (...) {
        qWarning("shutdown: %s failed", what);
    }
}

}  // namespace

// The accounts get a callback that reads m_tokens only when a stored token is deciphered.
TDM::TDM(const QStringList& arguments, QObject* parent)
    : QObject(parent),
      m_runMode(RunModeOf(arguments)),
      m_identity(ProductIdentity::OfThisBuild()),
      m_folders(
          DataFolders::Under(DataFolders::LocateProgramFolder(), DataFolders::LocateDataFolder())),
      m_tokens(StoredTokenCipher::OfProgram()),
      m_accounts(m_folders, [this](const QString& stored) { return m_tokens.Decipher(stored); }) {
    QCoreApplication::setApplicationName(m_identity.applicationTitle);
    m_classFlag = true;

    // Stands in for the hidden window that hears the end of the session.
    m_sessionEnd = new platform::SessionEndWatcher(this);
    // The end of a session ends the program through Exit, and a save request saves through Save.
    connect(m_sessionEnd, &platform::SessionEndWatcher::endRequested, this, &TDM::Exit);
    connect(m_sessionEnd, &platform::SessionEndWatcher::saveRequested, this, &TDM::Save);

    m_colours = {ColorFromHex(QStringLiteral("3D6B9D")), ColorFromHex(QStringLiteral("105198")),
                 ColorFromHex(QStringLiteral("4980BC")), ColorFromHex(QStringLiteral("3E9F3E")),
                 ColorFromHex(QStringLiteral("119A11")), ColorFromHex(QStringLiteral("4ABF4A"))};

    m_settings = std::make_unique<SettingsFacade>();
    // The identifier is written only when missing or empty, so later starts keep the first one.
    if (m_settings->ReadString(QStringLiteral("virtualServer"), QStringLiteral("GUID"), {})
            .isEmpty())
        m_settings->WriteString(QStringLiteral("virtualServer"), QStringLiteral("GUID"),
                                NewIdentifier());

    // The side is measured once, at construction.
    m_largestMonitorSide = LargestSideOfMonitors();

    m_languages.SetApplicationTitle(m_identity.applicationTitle);
    m_folders.CreateAll();
    // The program's own folders hold account tokens and friends' names and birthdays: for the
    // user alone, also where an earlier start left them open to others.
    platform::RestrictToOwner(QFileInfo(platform::SettingsDatabase::DefaultPath()).absolutePath());
    platform::RestrictToOwner(m_folders.data);
    const QString languageFile = m_folders.languages + QStringLiteral("English.txt");
    // A missing language file gives only a warning notice, which waits until a notice sink is set.
    if (!m_languages.LoadFromFile(languageFile))
        Notify(QStringLiteral("English language not found: ") + languageFile);
    // What the settings store had to do, on whatever thread, reaches the user on this one.
    platform::SetStoreNoticeHandler([this](const platform::StoreNotice& notice) {
        // The handler can be called on any thread; invokeMethod queues the notice to this object's
        // thread when it comes from another one.
        QMetaObject::invokeMethod(this, [this, notice] {
            // A notice kind, taken as an int, is its index into this table.
            static const char* const Texts[] = {"TDM.Messages.SettingsStoreRecovered",
                                                "TDM.Messages.SettingsStoreNotWritable",
                                                "TDM.Messages.SettingsStoreTemporary"};
            // Placeholders are written as "<#name>=value" and are filled in by the language table.
            Notify(Translate(QLatin1String(Texts[int(notice.what)]),
                             {QStringLiteral("<#path>=") + notice.path,
                              QStringLiteral("<#reason>=") + notice.reason}));
        });
    });

    m_dataSources = std::make_unique<DataSourceScheduler>(*this);
    m_facebookLikes =
        std::make_unique<FacebookLikes>(*m_dataSources, *this, m_identity.versionedTitle);
    // The computer photos starter is registered as it is; the network sources below get the shared
    // hand-over added to their arguments.
    m_dataSources->SetFetchStarter(ComputerPhotosSource, &RefreshComputerPhotos);
    const FetchHandOver handOver{
        .context = this,
        .userAgent = m_identity.versionedTitle,
        .completed = [this](const QString& key,
                            const FetchStore& store) { m_dataSources->FetchCompleted(key, store); },
        .ended = [this](const QString& key,
                        const QString& reason) { m_dataSources->FetchEnded(key, reason); }};
    using StartFetch = void (*)(TDataSourceList&, DataModuleAccess&, const FetchHandOver&);
    // Each pair names a source type and the function that starts its fetch with the hand-over.
    const std::pair<DataSourceType, StartFetch> fetchers[] = {
        // Wrapped, since a pointer cannot carry the default read time-out.
        {FacebookPhotosSource,
         [](TDataSourceList& entry, DataModuleAccess& dm, const FetchHandOver& handOver) {
             StartFacebookPhotosFetch(entry, dm, handOver);
         }},
        {InstagramPhotosSource, &StartInstagramPhotosFetch},
        {RssSource, &StartRssFetch},
        {PinterestSource, &StartPinterestFetch},
        {EvernoteSource, &StartEvernoteFetch},
        {TwitterTweetsSource, &StartTwitterTweetsFetch},
        {TwitterTrendsSource, &StartTwitterTrendsFetch},
    };
    // Each starter copies the hand-over and the function pointer, so it keeps nothing of this
    // constructor's frame.
    for (const auto& [type, start] : fetchers)
        m_dataSources->SetFetchStarter(
            type, [handOver, start](TDataSourceList& entry, DataModuleAccess& dm) {
                start(entry, dm, handOver);
            });
    // 60000 ms, one minute between refreshes.
    m_timerRefreshDataSources.setInterval(60000);
    connect(&m_timerRefreshDataSources, &QTimer::timeout, this, &TDM::TimerRefreshDataSourcesTimer);

    m_cleaner = new TCleanDirectoriesThread(m_folders);
    m_cleaner->AlsoPruneScaledPhotos(ScaledPhotoCache::DefaultFolder());
    // The cleaner deletes itself once it finishes.
    connect(m_cleaner, &QThread::finished, m_cleaner, &QObject::deleteLater);
    m_cleaner->start(QThread::IdlePriority);

    // The virtual folder is emptied at every start.
    m_folders.EmptyVirtualFolder();

    const QString lastVersion =
        m_settings->ReadString(QStringLiteral("General"), QStringLiteral("VersionNumber"), {});
    m_sameVersionAsLastRun = lastVersion.compare(m_identity.versionText, Qt::CaseInsensitive) == 0;
    m_settings->WriteString(QStringLiteral("General"), QStringLiteral("VersionNumber"),
                            m_identity.versionText.toLower());

    // The CPU setting defaults to 4 and is passed with the ideal thread count to WorkerPoolSize.
    m_downloadPoolSize =
        WorkerPoolSize(m_settings->ReadInteger(QStringLiteral("General"), QStringLiteral("CPU"), 4),
                       QThread::idealThreadCount(), 5);
    m_downloads = std::make_unique<DownloadPool>(m_downloadPoolSize, m_identity.versionedTitle);
    m_instagramFollows = std::make_unique<InstagramFollowRefresh>(
        m_accounts, m_identity.versionedTitle, m_folders.instagram, [this](const QString& address) {
            // Follow-list images are skipped when they are already cached.
            QueueImageDownload(address, m_folders.instagramImages, true);
        });

    m_updateCheck = std::make_unique<UpdateCheck>(
        ProductUpdater::Setup{.informationAddress = QUrl(m_identity.updateInformationAddress),
                              .dataServer = QUrl(m_identity.dataServerAddress),
                              .currentVersion = m_identity.versionText,
                              .userAgent = m_identity.versionedTitle},
        m_languages, [this](const UserNotice& notice) { Notify(notice); });

    m_firstMouseMove = true;
}

TDM::~TDM() {
    // The store handler is cleared first, so no notice is queued to this object while it is being
    // destroyed.
    GuardedStep("leaving the store notices", [] { platform::SetStoreNoticeHandler({}); });
    // The timer stops before any worker, so no new refresh starts fetches during the teardown.
    GuardedStep("stopping the refresh timer", [this] { m_timerRefreshDataSources.stop(); });
    GuardedStep("stopping the update check", [this] { m_updateCheck.reset(); });
    // The follow lists are saved while the accounts still hold them, before the account lists are
    // emptied below.
    GuardedStep("keeping the follow lists", [this] { m_accounts.SaveInstagramFollows(); });
    GuardedStep("stopping the friends requests",
                [this] { StopFacebookFriendsRequests(FetchWorkersStopBound); });
    GuardedStep("stopping the Instagram requests",
                [this] { m_instagramRequests.StopAll(FetchWorkersStopBound); });
    GuardedStep("stopping the Facebook likes",
                [this] { m_facebookLikes->StopAll(FetchWorkersStopBound); });
    GuardedStep("stopping the Facebook Graph requests",
                [this] { m_facebookGraphRequests.StopAll(FetchWorkersStopBound); });
    GuardedStep("stopping the follow list workers",
                [this] { m_instagramFollows->StopAll(FetchWorkersStopBound); });
    GuardedStep("stopping the fetch workers",
                [this] { m_dataSources->StopWorkers(FetchWorkersStopBound); });
    GuardedStep("stopping the cache pruning", [this] { StopCleaner(); });
    GuardedStep("stopping the downloads", [this] { m_downloads->Stop(); });
    GuardedStep("releasing the session watcher",
                [this] { delete std::exchange(m_sessionEnd, nullptr); });
    // The account lists and data sources are released only after every worker that reads them has
    // been stopped.
    GuardedStep("emptying the account lists", [this] { m_accounts.Clear(); });
    GuardedStep("releasing the data sources", [this] { m_dataSources->ReleaseAll(); });
    GuardedStep("closing the settings", [this] { m_settings.reset(); });
    GuardedStep("emptying the language table", [this] { m_languages.Clear(); });
}

void TDM::StopCleaner() {
    if (!m_cleaner) return;  // done and gone already
    // The wait has no bound, so the cleaner has to notice the interruption for the shutdown to go
    // on.
    m_cleaner->requestInterruption();
    m_cleaner->wait();
    delete m_cleaner;
}

void TDM::StopFacebookFriendsRequests(std::chrono::milliseconds bound) {
    // All requests are asked to stop first and then waited on against one shared deadline, so
    // three requests with a 3000 ms bound take at most about 3000 ms in all, not 9000.
    for (const QPointer<TFacebookFriendsThread>& request : m_facebookFriendsThreads)
        if (request) request->Stop();
    const QDeadlineTimer deadline(bound);
    for (const QPointer<TFacebookFriendsThread>& request : m_facebookFriendsThreads)
        if (request) request->wait(deadline);
    m_facebookFriendsThreads.clear();
}

void TDM::ReloadFacebookAccounts() {
    // Requests already deleted have turned null in their QPointer; dropping them lets the loop
    // below call Stop without a check.
    m_facebookFriendsThreads.removeAll(nullptr);
    // A request asked to stop hands nothing over: its account is being read again anyway.
    for (const QPointer<TFacebookFriendsThread>& request : m_facebookFriendsThreads)
        request->Stop();
    // When the reload reports false, no friends requests are started.
    if (!m_accounts.ReloadFacebook()) return;
    for (const TFacebookAccount& loaded : m_accounts.Facebook()) {
        TFacebookAccount* account = m_accounts.FacebookAccount(loaded.uid);
        // The account is marked as refreshing before its request starts.
        account->refreshing = true;
        auto* request = new TFacebookFriendsThread(
            {.userAgent = m_identity.versionedTitle,
             .facebookFolder = m_folders.facebook,
             .account = *account},
            this, [this](const FacebookFriendsResult& result) { CheckFacebookAccount(result); });
        connect(request, &QThread::finished, request, &QObject::deleteLater);
        m_facebookFriendsThreads << request;
        request->start(QThread::LowPriority);
    }
}

void TDM::ReloadInstagramAccounts() {
    if (m_accounts.ReloadInstagram()) m_instagramFollows->StartAll();
}

void TDM::AccountAdded(SignInService service, const QString& accountId) {
    switch (service) {
        case SignInService::Facebook:
            ReloadFacebookAccounts();
            break;
        case SignInService::Instagram:
            ReloadInstagramAccounts();
            break;
        case SignInService::Twitter:
            ReloadTwitterAccounts();
            break;
    }
    // Every source that uses the new account has its check reset, and the refresh that follows
    // fetches those sources now instead of at the next tick.
    for (const QString& key : SourcesOfAccount(m_dataSources->Entries(), service, accountId))
        m_dataSources->ResetDataSourceCheck(key);
    m_dataSources->RefreshDueDataSources();
    emit accountAdded(service, accountId);
}

void TDM::CheckFacebookAccount(const FacebookFriendsResult& result) {
    // The account is looked up again by uid, because a reload may have removed it; the result is
    // then dropped.
    TFacebookAccount* account = m_accounts.FacebookAccount(result.account.uid);
    if (!account) return;
    // The free function judges the result; a true answer reports a problem with the account.
    if (::CheckFacebookAccount(*account, result, *this))
        ReportAccountProblem(QStringLiteral("Facebook"), account->name);
}

void TDM::StartUp(UpdateCheckAtStart updateCheck) {
    // Accounts are loaded before the sources are marked in use and refreshed, so the sources find
    // their accounts.
    ReloadFacebookAccounts();
    ReloadInstagramAccounts();
    m_accounts.ReloadTwitter();
    m_dataSources->MarkDataSourcesInUse();
    m_dataSources->RefreshDueDataSources();
    m_timerRefreshDataSources.start();
    // Once the start is over: the check runs on a worker and says nothing unless it finds an
    // update.
    if (updateCheck == UpdateCheckAtStart::Queued && m_runMode == RunMode::Normal &&
        m_settings->ReadBool(QStringLiteral("General"), QStringLiteral("AutoUpdate"), true))
        QMetaObject::invokeMethod(
            this, [this] { CheckForUpdates(false); }, Qt::QueuedConnection);
}

void TDM::CheckForUpdates(bool manual) {
    m_updateCheck->Start(manual);
}

bool TDM::CheckRSSFeed(const QString& address, const QString& userName, const QString& password) {
    // This form blocks, and it builds a fresh identity on each call for its user agent.
    return ::CheckRSSFeed(address, userName, password,
                          ProductIdentity::OfThisBuild().versionedTitle);
}

void TDM::CheckRSSFeed(const QString& address, const QString& userName, const QString& password,
                       QObject* context, std::function<void(bool isFeed)> answered) {
    CheckRSSFeedAsync(address, userName, password, m_identity.versionedTitle, context,
                      std::move(answered));
}

void TDM::TimerRefreshDataSourcesTimer() {
    // Refreshes never overlap, and the next one comes a full minute after this one ended.
    m_timerRefreshDataSources.stop();
    try {
        m_dataSources->RefreshDueDataSources();
    } catch (...) {
        // a store that fails now may work at the next tick
    }
    m_timerRefreshDataSources.start();
}

void TDM::SetNoticeSink(UserNoticeSink sink) {
    m_noticeSink = std::move(sink);
    if (!m_noticeSink) return;
    // Waiting notices are delivered in the order they came; exchange empties the list first.
    for (const UserNotice& notice : std::exchange(m_waitingNotices, {})) m_noticeSink(notice);
}

void TDM::Notify(const QString& text) {
    Notify(UserNotice{.kind = UserNotice::Kind::Warning, .text = text});
}

void TDM::Notify(const UserNotice& notice) {
    // Without a sink, the notice waits until SetNoticeSink delivers it.
    if (m_noticeSink)
        m_noticeSink(notice);
    else
        m_waitingNotices << notice;
}

bool TDM::QueueImageDownload(const QString& address, const QString& folder, bool skipIfCached) {
    return m_downloads->QueueImageDownload(address, folder, skipIfCached);
}

void TDM::QueueImageDownloadAs(const QString& address, const QString& folder,
                               const QString& fileName) {
    m_downloads->QueueImageDownloadAs(address, folder, fileName);
}

void TDM::DirectoryChanged(const platform::DirectoryWatcher* watcher) {
    m_dataSources->DirectoryChanged(watcher);
}

void TDM::ApplyInstagramFollow(const TInstagramUser& user, const QString& sourceKey, bool follow) {
    const TDataSourceList* entry = m_dataSources->Find(sourceKey);
    if (!entry) return;
    TSafeRegistry& settings = *entry->settingsKey;
    // Only entries of Instagram photo sources carry an Instagram account id under "id".
    if (settings.IntegerOr(QStringLiteral("type"), -1) != InstagramPhotosSource) return;
    const QString accountId = settings.StringOr(QStringLiteral("id"));
    // The local follow state changes first, and the signal then tells the views.
    m_accounts.ApplyInstagramFollow(accountId, user, follow);
    emit instagramFollowChanged(accountId, user.id, follow);
}

bool TDM::FindSourceInstagramAccount(const QString& sourceKey, TInstagramAccount& account) {
    const TDataSourceList* entry = m_dataSources->Find(sourceKey);
    if (!entry) return false;
    TSafeRegistry& settings = *entry->settingsKey;
    return settings.IntegerOr(QStringLiteral("type"), -1) == InstagramPhotosSource &&
           FindInstagramAccount(settings.StringOr(QStringLiteral("id")), account);
}

void TDM::SetInstagramFollow(const TInstagramUser& user, const QString& sourceKey, bool follow) {
    TInstagramAccount account;
    if (!FindSourceInstagramAccount(sourceKey, account)) return;
    // The follow is applied before the request; the callback applies the server's state again only
    // when the request reports a change.
    ApplyInstagramFollow(user, sourceKey, follow);
    m_instagramRequests.Launch(new TInstagramSetFollowThread(
        this, m_identity.versionedTitle, account, user.id, follow, sourceKey,
        [this, user](InstagramStatus, const TInstagramAccount&, bool following, bool changed,
                     const QString& source, const QString&) {
            if (changed) ApplyInstagramFollow(user, source, following);
        }));
}

void TDM::LikeInstagramMedia(const QString& mediaId, const QString& sourceKey, bool like) {
    TInstagramAccount account;
    if (!FindSourceInstagramAccount(sourceKey, account)) return;
    // The like shows at once; when the request fails, its callback sets the state back and emits
    // instagramLikeReverted.
    m_dataSources->ApplyInstagramLike(mediaId, sourceKey, like);
    emit instagramLikeChanged(mediaId, sourceKey, like);
    m_instagramRequests.Launch(
        new TInstagramLikeThread(this, m_identity.versionedTitle, account, mediaId, like, sourceKey,
                                 [this](const QString& media, const QString& source, bool liked) {
                                     m_dataSources->ApplyInstagramLike(media, source, liked);
                                     emit instagramLikeReverted(media, source, liked);
                                 }));
}

void TDM::LikeProductPage(const TFacebookAccount& account, const QString& accessToken,
                          const QString& pageAddress) {
    m_facebookGraphRequests.Launch(new TFacebookGraphThread(
        this, m_identity.versionedTitle, account, QStringLiteral("me/og.likes"),
        {{QStringLiteral("object"), pageAddress}}, accessToken));
}

void TDM::Save() {
    // Each save is guarded on its own, so the photo lists are still saved when the follow lists
    // throw.
    GuardedStep("keeping the follow lists", [this] { m_accounts.SaveInstagramFollows(); });
    GuardedStep("keeping the photo lists", [this] { m_dataSources->SaveContent(); });
}

QString TDM::Translate(const QString& key, const QStringList& placeholders,
                       const QString& defaultText) const {
    return m_languages.Translate(key, placeholders, defaultText);
}

int TDM::CountFrames(OutputMode mode, bool onlyEnabled) {
    // A FrameStore is made for each call, so nothing here holds frame data between calls.
    return FrameStore().CountFrames(mode, onlyEnabled);
}

bool TDM::DeleteFrame(OutputMode mode, const QString& frameKey, bool withSubFrames) {
    return FrameStore().DeleteFrame(mode, frameKey, withSubFrames);
}

bool TDM::DeleteSubFrame(const QString& subFrameKey) {
    return FrameStore().DeleteSubFrame(subFrameKey);
}

void TDM::ReportAccountProblem(const QString& accountType, const QString& name) {
    // The warning setting defaults to true; the problem is signalled in every case, with warn
    // telling the receiver whether to show it.
    const bool warn = m_settings->ReadBool(QStringLiteral("General"),
                                           QStringLiteral("WarningIfAccountHasAProblem"), true);
    emit accountProblem(
        {QStringLiteral("<#accountType>=") + accountType, QStringLiteral("<#name>=") + name}, warn);
}

bool TDM::IsWizardNeeded() {
    // A wizard is needed when an enabled output (both are enabled by default) has no enabled
    // frame. With the desktop off and the screensaver on with no frames, this gives true.
    if (m_settings->ReadBool(QStringLiteral("DesktopBackground"), QStringLiteral("enabled"),
                             true) &&
        CountFrames(OutputMode::DesktopBackground, true) == 0)
        return true;
    return m_settings->ReadBool(QStringLiteral("ScreenSaver"), QStringLiteral("enabled"), true) &&
           CountFrames(OutputMode::ScreenSaver, true) == 0;
}

void TDM::ShowWizard() {
    // Without a runner nothing runs, and wizardClosed is not emitted.
    if (!m_wizardRunner) return;
    m_wizardRunner();
    emit wizardClosed();
}

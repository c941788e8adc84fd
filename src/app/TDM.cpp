#include "TDM.h"

#include "CacheFiles.h"
#include "ComputerPhotosSource.h"
#include "DownloadPool.h"
#include "Encodings.h"
#include "Id64.h"
#include "MachineIdentity.h"
#include "PassphraseCipher.h"
#include "ProductAddresses.h"
#include "ReadOr.h"
#include "SessionEndWatcher.h"
#include "StoreNotice.h"
#include "TCleanDirectoriesThread.h"
#include "TSafeRegistry.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <cmath>

namespace {

const QString PassPhrasePrefix = QStringLiteral("Tv#k7q");   // 6 characters
const QString PassPhraseExtension = QStringLiteral(".tvk");  // 4 characters with the dot

int LargestSideOfMonitors() {
    int largest = 0;
    for (const QScreen* screen : QGuiApplication::screens())
        largest = std::max({largest, screen->geometry().width(), screen->geometry().height()});
    return largest;
}

}  // namespace

TDM::TDM(const QStringList& arguments, QObject* parent)
    : QObject(parent), m_runMode(RunModeOf(arguments)) {
    m_applicationTitle = QStringLiteral("Tilevista");
    QCoreApplication::setApplicationName(m_applicationTitle);
    m_productPrefix = QStringLiteral("fb-");
    m_productPageAddress = ProductHomePageAddress();
    m_classFlag = true;

    // Stands in for the hidden window that hears the end of the session.
    m_sessionEnd = new platform::SessionEndWatcher(this);
    connect(m_sessionEnd, &platform::SessionEndWatcher::endRequested, this, &TDM::Exit);
    connect(m_sessionEnd, &platform::SessionEndWatcher::saveRequested, this, &TDM::Save);

    m_colours = {ColorFromHex(QStringLiteral("3D6B9D")), ColorFromHex(QStringLiteral("105198")),
                 ColorFromHex(QStringLiteral("4980BC")), ColorFromHex(QStringLiteral("3E9F3E")),
                 ColorFromHex(QStringLiteral("119A11")), ColorFromHex(QStringLiteral("4ABF4A"))};

    m_settings = std::make_unique<SettingsFacade>();
    if (m_settings->ReadString(QStringLiteral("virtualServer"), QStringLiteral("GUID"), {})
            .isEmpty())
        m_settings->WriteString(QStringLiteral("virtualServer"), QStringLiteral("GUID"),
                                NewIdentifier());

    m_largestMonitorSide = LargestSideOfMonitors();

    m_folders =
        DataFolders::Under(DataFolders::LocateProgramFolder(), DataFolders::LocateDataFolder());
    m_updateInformationAddress =
        ProductDataServerAddress() + m_productPrefix + QStringLiteral("update.inf");

    m_languages.SetApplicationTitle(m_applicationTitle);
    m_folders.CreateAll();
    const QString languageFile = m_folders.languages + QStringLiteral("English.txt");
    if (!m_languages.LoadFromFile(languageFile))
        ShowMessage(QStringLiteral("English language not found: ") + languageFile);
    // What the settings store had to do, on whatever thread, reaches the user on this one.
    platform::setStoreNoticeHandler([this](const platform::StoreNotice& notice) {
        QMetaObject::invokeMethod(this, [this, notice] {
            static const char* const Texts[] = {"TDM.Messages.SettingsStoreRecovered",
                                                "TDM.Messages.SettingsStoreNotWritable",
                                                "TDM.Messages.SettingsStoreTemporary"};
            ShowMessage(Translate(QLatin1String(Texts[int(notice.what)]),
                                  {QStringLiteral("<#path>=") + notice.path,
                                   QStringLiteral("<#reason>=") + notice.reason}));
        });
    });

    m_dataSources = std::make_unique<DataSourceScheduler>(*this);
    m_dataSources->SetFetchStarter(ComputerPhotosSource, &RefreshComputerPhotos);
    m_timerRefreshDataSources.setInterval(60000);
    connect(&m_timerRefreshDataSources, &QTimer::timeout, this, &TDM::TimerRefreshDataSourcesTimer);

    m_cleaner = new TCleanDirectoriesThread(m_folders);
    connect(m_cleaner, &QThread::finished, m_cleaner, &QObject::deleteLater);
    m_cleaner->start(QThread::IdlePriority);

    m_folders.EmptyVirtualFolder();

    m_versionText = QStringLiteral(TILEVISTA_VERSION);
    m_versionedTitle = m_applicationTitle + QStringLiteral(" V.") + m_versionText;
    m_browserUserAgent =
        QStringLiteral("Mozilla/5.0 (Windows; U; MSIE 9.0; WIndows NT 9.0; en-US))");
    const QString lastVersion =
        m_settings->ReadString(QStringLiteral("General"), QStringLiteral("VersionNumber"), {});
    m_sameVersionAsLastRun = lastVersion.compare(m_versionText, Qt::CaseInsensitive) == 0;
    m_settings->WriteString(QStringLiteral("General"), QStringLiteral("VersionNumber"),
                            m_versionText.toLower());

    m_downloadPoolSize = DownloadPoolSizeFor(
        m_settings->ReadInteger(QStringLiteral("General"), QStringLiteral("CPU"), 4),
        QThread::idealThreadCount());
    m_downloads = std::make_unique<DownloadPool>(m_downloadPoolSize, m_versionedTitle);

    m_passPhrase = MachinePassPhrase(QCoreApplication::applicationFilePath());
    m_firstMouseMove = true;
}

TDM::~TDM() {
    // Shutdown never shows an error: whatever fails ends the remaining steps silently.
    platform::setStoreNoticeHandler({});
    try {
        m_timerRefreshDataSources.stop();
        SaveInstagramFollows();
        for (const TDataSourceList& entry : m_dataSources->Entries())
            if (entry.worker) entry.worker->requestInterruption();
        StopCleaner();
        m_downloads->Stop();
        delete std::exchange(m_sessionEnd, nullptr);
        m_facebookAccounts.clear();
        m_instagramAccounts.clear();
        m_twitterAccounts.clear();
        m_dataSources->ReleaseAll();
        m_settings.reset();
        m_languages.Clear();
    } catch (...) {
    }
}

void TDM::StopCleaner() {
    if (!m_cleaner) return;  // done and gone already
    m_cleaner->requestInterruption();
    m_cleaner->wait();
    delete m_cleaner;
}

void TDM::StartUp() {
    ReloadFacebookAccounts();
    ReloadInstagramAccounts();
    ReloadTwitterAccounts();
    m_dataSources->MarkDataSourcesInUse();
    m_dataSources->RefreshDueDataSources();
    m_timerRefreshDataSources.start();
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
    TDataSourceList* entry = m_dataSources->Find(sourceKey);
    if (!entry) return;
    TSafeRegistry& settings = *entry->settingsKey;
    if (ReadOr(-1, [&] { return settings.RInteger(QStringLiteral("type"), 0); }) !=
        InstagramPhotosSource)
        return;
    const QString accountId =
        ReadOr(QString(), [&] { return settings.RString(QStringLiteral("id")); });
    for (TInstagramAccount& account : m_instagramAccounts) {
        if (account.id != accountId) continue;
        const bool follows = InstagramFollows(account, user.id);
        if (follow && !follows)
            account.follows.append(TInstagramUserAndPhoto{user, {}});
        else if (!follow && follows)
            account.follows.removeIf(
                [&user](const TInstagramUserAndPhoto& f) { return f.user.id == user.id; });
        break;
    }
}

void TDM::Save() {
    try {
        SaveInstagramFollows();
        m_dataSources->SaveContent();
    } catch (...) {
        // what could not be kept now is kept at the next save or at shutdown
    }
}

void TDM::SaveInstagramFollows() const {
    for (const TInstagramAccount& account : m_instagramAccounts)
        SaveValue(InstagramFollowsFile(m_folders.instagram, account.id), account.follows);
}

void TDM::ReloadFacebookAccounts() {
    if (auto accounts = LoadFacebookAccounts(
            m_folders.facebook, [this](const QString& stored) { return DecipherStored(stored); }))
        m_facebookAccounts = std::move(*accounts);
}

void TDM::ReloadInstagramAccounts() {
    LoadInstagramAccounts(m_instagramAccounts, m_folders.instagram,
                          [this](const QString& stored) { return DecipherStored(stored); });
}

void TDM::ReloadTwitterAccounts() {
    m_twitterAccounts =
        LoadTwitterAccounts([this](const QString& stored) { return DecipherStored(stored); });
}

namespace {

template <class Accounts, class Matches>
bool findFirst(const Accounts& accounts, typename Accounts::value_type& account, Matches matches) {
    const auto found = std::find_if(accounts.begin(), accounts.end(), matches);
    if (found == accounts.end()) return false;
    account = *found;
    return true;
}

}  // namespace

bool TDM::FindFacebookAccount(qint64 uid, TFacebookAccount& account) const {
    return findFirst(m_facebookAccounts, account, [uid](auto& a) { return a.uid == uid; });
}

bool TDM::FindFacebookAccountByText(const QString& uid, TFacebookAccount& account) const {
    return FindFacebookAccount(Id64FromText(uid), account);
}

bool TDM::FindInstagramAccount(const QString& id, TInstagramAccount& account) const {
    return findFirst(m_instagramAccounts, account, [&id](auto& a) { return a.id == id; });
}

bool TDM::FindTwitterAccount(qint64 userId, TTwitterAccount& account) const {
    return findFirst(m_twitterAccounts, account, [userId](auto& a) { return a.user_id == userId; });
}

bool TDM::InstagramFollows(const TInstagramAccount& account, const QString& userId) {
    return std::any_of(account.follows.begin(), account.follows.end(),
                       [&userId](const TInstagramUserAndPhoto& f) { return f.user.id == userId; });
}

void TDM::ShowMessage(const QString& text) {
    // Modal to the application, but start-up goes on behind it.
    auto* box = new QMessageBox(QMessageBox::Warning, m_applicationTitle, text, QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    // Shown once the loop runs, so that it lands above the windows that start-up opens.
    QTimer::singleShot(0, box, [box] {
        box->show();
        box->raise();
        box->activateWindow();
    });
}

QString TDM::Translate(const QString& key, const QStringList& placeholders,
                       const QString& defaultText) const {
    return m_languages.Translate(key, placeholders, defaultText);
}

int TDM::CountFrames(int mode, bool onlyEnabled) {
    const QString framesKey = FramesKeyOfSet(mode);
    TSafeRegistry frames;
    if (framesKey.isEmpty() || !frames.OpenKey(framesKey, false)) return 0;
    const QStringList names = frames.GetKeyNames();
    if (!onlyEnabled) return int(names.size());
    int count = 0;
    for (const QString& name : names) {
        TSafeRegistry frame;
        if (frame.OpenKey(framesKey + QLatin1Char('\\') + name, false) &&
            ReadOr(false, [&] { return frame.RBool(QStringLiteral("enabled"), false); }))
            ++count;
    }
    return count;
}

bool TDM::DeleteFrame(int mode, const QString& frameKey, bool withSubFrames) {
    const QString framesKey = FramesKeyOfSet(mode);
    if (framesKey.isEmpty() || frameKey.isEmpty()) return false;
    const QString path = framesKey + QLatin1Char('\\') + frameKey;
    if (withSubFrames) {
        TSafeRegistry frame;
        if (frame.OpenKey(path, false)) {
            const QString order =
                ReadOr(QString(), [&] { return frame.RString(QStringLiteral("subFramesOrder")); });
            for (const QString& subFrame : SplitCommaList(order)) DeleteSubFrame(subFrame);
        }
    }
    TSafeRegistry root;
    return root.DeleteKey(path);
}

bool TDM::DeleteSubFrame(const QString& subFrameKey) {
    if (subFrameKey.isEmpty()) return false;
    TSafeRegistry root;
    return root.DeleteKey(QStringLiteral("SubFrames\\") + subFrameKey);
}

QString TDM::EncipherStored(const QString& plainText) const {
    return PassphraseCipher::encipher(plainText, m_passPhrase);
}

QString TDM::DecipherStored(const QString& cipherText) const {
    return PassphraseCipher::decipher(cipherText, m_passPhrase).value_or(QString());
}

bool TDM::IsWizardNeeded() {
    if (m_settings->ReadBool(QStringLiteral("DesktopBackground"), QStringLiteral("enabled"),
                             true) &&
        CountFrames(0, true) == 0)
        return true;
    return m_settings->ReadBool(QStringLiteral("ScreenSaver"), QStringLiteral("enabled"), true) &&
           CountFrames(1, true) == 0;
}

void TDM::ShowWizard() {
    if (m_wizardRunner) m_wizardRunner();
}

int TDM::DownloadPoolSizeFor(int cpu, int processors) {
    const double wanted = std::nearbyint(double(cpu) * processors / 5.0);
    return std::max(1, int(wanted));
}

QString TDM::MachinePassPhrase(const QString& executablePath) {
    const QString name = QFileInfo(executablePath).fileName().toLower();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > 0 ? name.left(dot) : name;
    return PassPhrasePrefix + platform::machineSerial() + stem + PassPhraseExtension;
}

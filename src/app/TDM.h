#pragma once

#include "AccountLists.h"
#include "DataFolders.h"
#include "DataModuleAccess.h"
#include "DataSourceScheduler.h"
#include "RunMode.h"
#include "SettingsFacade.h"
#include "TLanguageTable.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

namespace platform {
class SessionEndWatcher;
}
class DownloadPool;
class TCleanDirectoriesThread;

// The application data module: created first in every run mode and alive until the process
// ends. It owns what the whole program shares (folders, the settings facade, the language
// table) and coordinates the parts that later work adds; each part is its own class.
class TDM : public QObject, public DataModuleAccess {
    Q_OBJECT
public:
    // Comes up in the fixed order of the creation steps. arguments excludes the program path.
    explicit TDM(const QStringList& arguments, QObject* parent = nullptr);
    // Goes down in the fixed order of the shutdown steps; never reports an error.
    ~TDM() override;

    // The start-up step that every start runs after creation, before any window: loads the
    // signed-in accounts, marks the data sources that enabled frames use, refreshes the due ones
    // once and starts the one-minute refresh timer.
    void StartUp();

    RunMode Mode() const { return m_runMode; }
    // The one-shot class flag: true once, for the first desktop window that asks.
    bool TakeWindowClassFlag() { return std::exchange(m_classFlag, false); }
    bool FirstMouseMove() const { return m_firstMouseMove; }

    const QString& ApplicationTitle() const { return m_applicationTitle; }
    const QString& VersionText() const { return m_versionText; }
    const QString& VersionedTitle() const { return m_versionedTitle; }
    const QString& BrowserUserAgent() const { return m_browserUserAgent; }
    // Whether the version that ran last (General\VersionNumber) is this one.
    bool SameVersionAsLastRun() const { return m_sameVersionAsLastRun; }
    const QString& ProductPrefix() const { return m_productPrefix; }
    const QString& ProductPageAddress() const { return m_productPageAddress; }
    const QString& UpdateInformationAddress() const { return m_updateInformationAddress; }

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

    // The data sources in use and their refresh.
    DataSourceScheduler& DataSources() { return *m_dataSources; }
    TDataSourceList* FindDataSource(const QString& key) override {
        return m_dataSources->Find(key);
    }
    void DirectoryChanged(const platform::DirectoryWatcher* watcher) override;
    // Follows or unfollows a user for the Instagram account that the source names.
    void ApplyInstagramFollow(const TInstagramUser& user, const QString& sourceKey, bool follow);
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
    const TLanguageTable& Languages() const { return m_languages; }

    // The signed-in accounts, read again from the store and their caches (also after an account
    // was added or removed).
    void ReloadFacebookAccounts();
    void ReloadInstagramAccounts();
    void ReloadTwitterAccounts();
    const TFacebookAccounts& FacebookAccounts() const { return m_facebookAccounts; }
    const TInstagramAccounts& InstagramAccounts() const { return m_instagramAccounts; }
    const TTwitterAccounts& TwitterAccounts() const { return m_twitterAccounts; }
    // Copy the first account with that id into account; false when there is none.
    bool FindFacebookAccount(qint64 uid, TFacebookAccount& account) const override;
    bool FindFacebookAccountByText(const QString& uid, TFacebookAccount& account) const;
    bool FindInstagramAccount(const QString& id, TInstagramAccount& account) const override;
    bool FindTwitterAccount(qint64 userId, TTwitterAccount& account) const;
    // Whether the account follows the user (by the account's follow list).
    static bool InstagramFollows(const TInstagramAccount& account, const QString& userId);

    // Number of frames of an output mode (0 desktop background, 1 screensaver, 2 logon screen).
    int CountFrames(int mode, bool onlyEnabled);
    // Deletes a frame of an output mode, first its subframes when asked; whether it existed.
    bool DeleteFrame(int mode, const QString& frameKey, bool withSubFrames);
    bool DeleteSubFrame(const QString& subFrameKey);

    // Account tokens as stored: AES-256-CBC under the machine-bound pass phrase, as Base64.
    QString EncipherStored(const QString& plainText) const;
    // The empty text for a ciphertext that does not decipher on this machine.
    QString DecipherStored(const QString& cipherText) const;

    // True when the desktop background or the screensaver is on but has no enabled frame.
    bool IsWizardNeeded();
    // Runs the first-run wizard modally (through the window that the user interface installs).
    void ShowWizard();
    void SetWizardRunner(std::function<void()> runner) { m_wizardRunner = std::move(runner); }

    // The tray menu's Exit: asks the program to leave (the desktop window closes).
    void Exit() { emit exitRequested(); }
    // Keeps what the shutdown keeps (the Instagram follow lists and the Instagram photo lists of
    // the data sources) while the program runs on, as the session manager asks at checkpoints.
    void Save();

    // max(1, round(cpu × processors ÷ 5)), halves to even.
    static int DownloadPoolSizeFor(int cpu, int processors);
    // Prefix, machine serial and the executable's name with a fixed extension.
    static QString MachinePassPhrase(const QString& executablePath);

signals:
    void exitRequested();

private:
    void ShowMessage(const QString& text);
    void SaveInstagramFollows() const;
    void TimerRefreshDataSourcesTimer();
    void StopCleaner();

    RunMode m_runMode;
    bool m_classFlag = false;
    bool m_firstMouseMove = false;
    QString m_applicationTitle;
    QString m_productPrefix;
    QString m_productPageAddress;
    QString m_updateInformationAddress;
    ButtonColours m_colours{};
    std::unique_ptr<SettingsFacade> m_settings;
    int m_largestMonitorSide = 0;
    DataFolders m_folders;
    TLanguageTable m_languages;
    QString m_versionText;
    QString m_versionedTitle;
    QString m_browserUserAgent;
    bool m_sameVersionAsLastRun = false;
    int m_downloadPoolSize = 1;
    QString m_passPhrase;
    platform::SessionEndWatcher* m_sessionEnd = nullptr;
    std::function<void()> m_wizardRunner;
    TFacebookAccounts m_facebookAccounts;
    TInstagramAccounts m_instagramAccounts;
    TTwitterAccounts m_twitterAccounts;
    std::function<TDateTime()> m_clock = &NowAsTDateTime;
    std::unique_ptr<DataSourceScheduler> m_dataSources;
    QTimer m_timerRefreshDataSources;
    std::unique_ptr<DownloadPool> m_downloads;
    QPointer<TCleanDirectoriesThread> m_cleaner;
};

#pragma once

#include "DataModuleAccess.h"
#include "TDataSourceList.h"

#include <QList>
#include <QRandomGenerator>
#include <QStringList>

// The data module as fetchers and the scheduler see it, for tests and benchmarks: real folders
// below a data folder, accounts and entries the test fills in, a clock the test sets, and the
// picture requests and folder change notices it records.
class DataModuleFixture : public DataModuleAccess {
public:
    // Creates the folders below dataFolder (which ends with a separator).
    explicit DataModuleFixture(const QString& dataFolder);

    const DataFolders& Folders() const override { return folders; }
    bool FindFacebookAccount(qint64 uid, TFacebookAccount& account) const override;
    bool FindInstagramAccount(const QString& id, TInstagramAccount& account) const override;
    bool FindTwitterAccount(qint64 userId, TTwitterAccount& account) const override;
    bool QueueImageDownload(const QString& address, const QString& folder,
                            bool skipIfCached) override;
    void QueueImageDownloadAs(const QString& address, const QString& folder,
                              const QString& fileName) override;
    // As the data module without a language file: the default, else the key.
    QString Translate(const QString& key, const QStringList& placeholders,
                      const QString& defaultText) const override;
    TDateTime Now() const override { return now; }
    TDataSourceList* FindDataSource(const QString& key) override;
    void DirectoryChanged(const platform::DirectoryWatcher* watcher) override;
    bool WatchesPhotoFolders() const override { return watchesPhotoFolders; }
    QRandomGenerator& Random() override { return random; }

    DataFolders folders;
    TDateTime now = 46000.5;
    TFacebookAccounts facebookAccounts;
    TInstagramAccounts instagramAccounts;
    TTwitterAccounts twitterAccounts;
    TDataSourceLists entries;
    QStringList queued;  // folder + address, and "=" + file name when one was given
    QList<const platform::DirectoryWatcher*> reported;
    bool watchesPhotoFolders = true;
    QRandomGenerator random{20240501};  // seeded: random orders repeat from run to run
};

#pragma once

#include "DataFolders.h"
#include "FacebookRecords.h"
#include "InstagramRecords.h"
#include "TDateTime.h"
#include "TwitterRecords.h"

#include <QRandomGenerator>
#include <QString>
#include <QStringList>

struct TDataSourceList;

namespace platform {
class DirectoryWatcher;
}

// What a fetcher may ask of the data module, on the main thread: folders, accounts, the picture
// download queue, texts, the time, and the entries (found again by key when a fetch completes).
class DataModuleAccess {
public:
    virtual ~DataModuleAccess() = default;

    virtual const DataFolders& Folders() const = 0;
    virtual bool FindFacebookAccount(qint64 uid, TFacebookAccount& account) const = 0;
    virtual bool FindInstagramAccount(const QString& id, TInstagramAccount& account) const = 0;
    virtual bool FindTwitterAccount(qint64 userId, TTwitterAccount& account) const = 0;
    // Queues a picture under its MD5 name; with skipIfCached nothing is queued (false) when the
    // folder holds the picture already.
    virtual bool QueueImageDownload(const QString& address, const QString& folder,
                                    bool skipIfCached) = 0;
    virtual void QueueImageDownloadAs(const QString& address, const QString& folder,
                                      const QString& fileName) = 0;
    virtual QString Translate(const QString& key, const QStringList& placeholders = {},
                              const QString& defaultText = {}) const = 0;
    // The scheduler's clock: what "now" is for due tests and last checks.
    virtual TDateTime Now() const = 0;
    // The entry of a source, none when there is none (any more).
    virtual TDataSourceList* FindDataSource(const QString& key) = 0;
    // A computer photos folder watcher saw a change below its folder.
    virtual void DirectoryChanged(const platform::DirectoryWatcher* watcher) = 0;
    // Whether computer photos folders are watched for changes at all.
    virtual bool WatchesPhotoFolders() const { return true; }
    // What random orders are drawn from; tests give a seeded generator.
    virtual QRandomGenerator& Random() { return *QRandomGenerator::global(); }
};

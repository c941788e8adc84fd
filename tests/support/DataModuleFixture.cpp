/*
 * Implements the fixture's lookups and recorders over its public fields. The three account finders
 * scan their lists in order and copy the first match into the out parameter. Picture requests are
 * appended to queued as text instead of being fetched. Folder change notices are recorded in
 * reported and then passed to MarkPhotoFolderChanged with the entries.
 */
#include "DataModuleFixture.h"

#include "ComputerPhotosSource.h"

DataModuleFixture::DataModuleFixture(const QString& dataFolder)
    : folders(DataFolders::Under(dataFolder + QStringLiteral("program/"), dataFolder)) {
    folders.CreateAll();
}

bool DataModuleFixture::FindFacebookAccount(qint64 uid, TFacebookAccount& account) const {
    for (const TFacebookAccount& a : facebookAccounts)
        if (a.uid == uid) return (account = a), true;
    return false;
}

bool DataModuleFixture::FindInstagramAccount(const QString& id, TInstagramAccount& account) const {
    for (const TInstagramAccount& a : instagramAccounts)
        if (a.id == id) return (account = a), true;
    return false;
}

bool DataModuleFixture::FindTwitterAccount(qint64 userId, TTwitterAccount& account) const {
    for (const TTwitterAccount& a : twitterAccounts)
        if (a.user_id == userId) return (account = a), true;
    return false;
}

// The skip-if-cached flag is ignored and every request reports success.
bool DataModuleFixture::QueueImageDownload(const QString& address, const QString& folder, bool) {
    queued << folder + address;
    return true;
}

void DataModuleFixture::QueueImageDownloadAs(const QString& address, const QString& folder,
                                             const QString& fileName) {
    queued << folder + address + QLatin1Char('=') + fileName;
}

QString DataModuleFixture::Translate(const QString& key, const QStringList&,
                                     const QString& defaultText) const {
    return defaultText.isEmpty() ? key : defaultText;
}

TDataSourceList* DataModuleFixture::FindDataSource(const QString& key) {
    for (TDataSourceList& entry : entries)
        if (entry.key == key) return &entry;
    return nullptr;
}

void DataModuleFixture::DirectoryChanged(const platform::DirectoryWatcher* watcher) {
    reported.append(watcher);
    MarkPhotoFolderChanged(entries, watcher);
}

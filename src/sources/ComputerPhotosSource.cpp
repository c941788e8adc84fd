/*
 * Refreshes a computer photos entry. The folder subkeys are opened once and kept in
 * entry.directories, each with its own accessor and possibly a watcher. Each refresh rereads every
 * folder's settings, scans the folders that take part, merges and orders the pictures, stores them
 * newest first, and saves the cache. MarkPhotoFolderChanged finds the folder that owns a reporting
 * watcher and marks it changed.
 */
#include "ComputerPhotosSource.h"

#include "CacheFiles.h"
#include "ComputerPhotoScan.h"
#include "DirectoryWatcher.h"
#include "Encodings.h"
#include "ShuffleList.h"
#include "SourceCaches.h"

#include <QFileInfo>

namespace {

struct PhotoFolderSettings {
    bool enabled = true;
    QString directory;
    bool includeSubDirectories = true;

    // Checked again at each refresh, so a folder whose directory has vanished stops taking part
    // without being reopened.
    bool TakesPart() const { return enabled && QFileInfo(directory).isDir(); }
};

// Uses the Or readers, so a value of the wrong kind counts as its default (enabled, with
// subfolders).
PhotoFolderSettings ReadFolderSettings(TSafeRegistry& key) {
    PhotoFolderSettings settings;
    settings.enabled = key.BoolOr(QStringLiteral("enabled"), true);
    settings.directory = key.StringOr(QStringLiteral("directory"));
    settings.includeSubDirectories = key.BoolOr(QStringLiteral("includeSubDirectories"), true);
    return settings;
}

// None when the folder cannot be watched: the refresh at the source's interval still scans it.
std::shared_ptr<platform::DirectoryWatcher> StartWatcher(const PhotoFolderSettings& settings,
                                                         DataModuleAccess& dm) {
    // Held through a shared_ptr in the folder entry; the watcher lives as long as that entry keeps
    // it.
    auto watcher = std::make_shared<platform::DirectoryWatcher>(settings.directory,
                                                                settings.includeSubDirectories);
    const platform::DirectoryWatcher* reporter = watcher.get();
    // The watcher itself is the connection's context, so the connection goes away with the
    // watcher. The lambda keeps dm by reference and the watcher by raw pointer, which is why dm
    // must outlive the entry.
    QObject::connect(reporter, &platform::DirectoryWatcher::changed, reporter,
                     [&dm, reporter] { dm.DirectoryChanged(reporter); });
    // When Start fails, the only shared_ptr goes out of scope here, taking the watcher and its
    // connection with it.
    if (!watcher->Start()) return nullptr;
    return watcher;
}

// The folders named by directoriesOrder that exist as subkeys of the source's key, in that order.
TDSComputerPhotoDirectorys OpenPhotoFolders(TSafeRegistry& sourceKey, DataModuleAccess& dm) {
    TDSComputerPhotoDirectorys folders;
    const QString order = sourceKey.StringOr(QStringLiteral("directoriesOrder"));
    for (const QString& name : SplitCommaList(order)) {
        // Empty names, and names with no subkey under the source's key, are skipped.
        if (name.isEmpty() || !sourceKey.KeyExists(name)) continue;
        TDSComputerPhotoDirectory folder;
        folder.keyName = name;
        // Each folder gets its own accessor, so its key stays open across refreshes apart from the
        // source's key.
        folder.settingsKey = std::make_shared<TSafeRegistry>();
        if (!folder.settingsKey->OpenKey(sourceKey.CurrentPath() + QLatin1Char('\\') + name, false))
            continue;
        const PhotoFolderSettings settings = ReadFolderSettings(*folder.settingsKey);
        // Only a folder that takes part at this first opening gets a watcher; a folder enabled
        // later is still scanned at each refresh but is not watched.
        if (settings.TakesPart() && dm.WatchesPhotoFolders())
            folder.watcher = StartWatcher(settings, dm);
        folders.append(folder);
    }
    return folders;
}

}  // namespace

void RefreshComputerPhotos(TDataSourceList& entry, DataModuleAccess& dm) {
    TSafeRegistry& sourceKey = *entry.settingsKey;
    // Folders are opened only while the list is empty, so when directoriesOrder names no usable
    // folder, the next refresh tries again.
    if (entry.directories.isEmpty()) entry.directories = OpenPhotoFolders(sourceKey, dm);
    const bool byList = sourceKey.BoolOr(QStringLiteral("orderByList"), false);
    const bool byDate = sourceKey.BoolOr(QStringLiteral("orderByDate"), true);
    QRandomGenerator& random = dm.Random();

    TComputerPhotos merged;
    bool anyFolderRead = false;
    for (TDSComputerPhotoDirectory& folder : entry.directories) {
        const PhotoFolderSettings settings = ReadFolderSettings(*folder.settingsKey);
        anyFolderRead = anyFolderRead || settings.TakesPart();
        // A folder that no longer takes part gets an empty list, so its earlier pictures are
        // dropped from the merge.
        folder.photos = settings.TakesPart()
                            ? ScanPhotoFolder(settings.directory, settings.includeSubDirectories,
                                              byDate, random)
                            : TComputerPhotos();
        merged += folder.photos;
    }
    // With orderByList the merged list keeps the folders in order, each already ordered by
    // ScanPhotoFolder. Otherwise the whole list is sorted or shuffled again as one list.
    if (!byList) {
        if (byDate)
            SortPhotosByTime(merged);
        else
            ShuffleList(merged, random);
    }

    // Backwards: oldest-first time order becomes newest first, and with orderByList the last
    // folder comes first.
    entry.computerPhotos.clear();
    entry.computerPhotos.reserve(merged.size());
    // Example: with orderByList, folders A [a1, a2] and B [b1] are stored as b1, a2, a1. The
    // stored copies leave sort_key empty.
    for (auto photo = merged.crbegin(); photo != merged.crend(); ++photo)
        entry.computerPhotos.append({.path = photo->path, .sort_key = QString()});

    // A cache that cannot be written only costs the list at the next start.
    SaveValue(SourceCacheFile(ComputerPhotosSource, entry.key, {}, dm.Folders()),
              entry.computerPhotos);
    // The problem is set only when no folder takes part; folders that take part but hold no
    // pictures clear it.
    entry.problem = anyFolderRead ? QString() : QStringLiteral("no enabled folder exists");
    entry.busy = false;
    entry.lastCheck = dm.Now();
}

bool MarkPhotoFolderChanged(TDataSourceLists& entries, const platform::DirectoryWatcher* watcher) {
    for (TDataSourceList& entry : entries)
        for (TDSComputerPhotoDirectory& folder : entry.directories)
            if (folder.watcher.get() == watcher) {
                // Only marks the folder; no refresh is started here.
                folder.dirty = true;
                return true;
            }
    return false;
}

#pragma once

#include "DataModuleAccess.h"
#include "TDataSourceList.h"

#include <QString>

#include <chrono>
#include <functional>
#include <optional>

// The entries of the data sources that enabled frames use, and their refresh: every due entry in
// use is handed to the fetcher of its type. Main thread only.
class DataSourceScheduler {
public:
    // Starts the refresh of a due entry (already busy). A fetcher that works at once completes
    // the entry itself; one that starts a worker keeps the entry busy until the worker's
    // completion, FetchCompleted or FetchEnded, arrives. A starter that cannot start (say, the
    // account is gone) just returns: the entry stays busy for the rest of the run.
    using FetchStarter = std::function<void(TDataSourceList& entry, DataModuleAccess& dm)>;

    explicit DataSourceScheduler(DataModuleAccess& dm) : m_dm(dm) {}

    void SetFetchStarter(int type, FetchStarter starter);

    // Marks the entries of the sources that enabled subframes of enabled frames use, creating
    // (with their cached content) those that do not exist yet.
    void MarkDataSourcesInUse();
    // Hands every due entry in use to its fetcher.
    void RefreshDueDataSources();
    // Hands the source's entry (made in use, created when needed) to its fetcher whether due or
    // not, unless it is busy already. False when the store holds no such source.
    bool RefreshNow(const QString& key);
    // Makes the source due at the next refresh (unless it is busy then).
    void ResetDataSourceCheck(const QString& key);

    // A copy of the entry; with requireContent only when it has something to show.
    std::optional<TDataSourceList> GetDataSource(const QString& key, bool requireContent) const;
    TDataSourceList* Find(const QString& key);
    const TDataSourceLists& Entries() const { return m_entries; }

    // A worker's results, on the main thread: stored into the entry (if it still exists), which
    // is then idle with a fresh last check.
    void FetchCompleted(const QString& key, const std::function<void(TDataSourceList&)>& store);
    // A fetch that ended without results (failed, threw, was stopped): the entry is idle again
    // and tried after its interval, instead of staying busy for the rest of the run. The reason
    // is kept as the entry's problem.
    void FetchEnded(const QString& key, const QString& reason = {});

    // After the user liked or unliked a picture: every copy of it in the source's content shows
    // the new state and a like count one higher or lower.
    void ApplyFacebookLike(const QString& objectId, const QString& key, bool liked);
    void ApplyInstagramLike(const QString& mediaId, const QString& key, bool liked);

    // The due test: true for an idle entry whose interval has passed; it is then busy.
    bool TakeIfDue(TDataSourceList& entry);

    // Sets the changed mark of the computer photos folder that owns the watcher.
    void DirectoryChanged(const platform::DirectoryWatcher* watcher);

    // Asks every running fetch worker to stop and waits for them, all together at most bound.
    void StopWorkers(std::chrono::milliseconds bound);
    // Releases every entry (at shutdown): Instagram photo lists are kept in their caches, open
    // keys and folder watchers closed. The cache of an entry whose worker still runs is left to
    // that worker, so that two writers never meet in one file.
    void ReleaseAll();
    // Keeps the Instagram photo lists in their caches, as ReleaseAll does, leaving the entries;
    // the cache of an entry whose worker still runs is left to that worker.
    void SaveContent() const;

private:
    void EnsureEntry(const QString& key);
    // Hands the entry, already busy, to the fetcher of its type.
    void Start(TDataSourceList& entry);
    void SaveInstagramPhotos(const TDataSourceList& entry) const;

    DataModuleAccess& m_dm;
    TDataSourceLists m_entries;
    QHash<int, FetchStarter> m_starters;
};

/*
 * Keeps one entry per data source that frames use and decides when each one is fetched.
 * MarkDataSourcesInUse clears each inUse mark and sets it again, through EnsureEntry, for the
 * sources that FrameStore lists, creating missing entries with their cached content.
 * RefreshDueDataSources passes each due entry in use to the starter registered for its type. An
 * entry is busy from TakeIfDue or RefreshNow until FetchCompleted or FetchEnded clears the flag
 * and stamps lastCheck, from which the next due test measures. ReleaseAll saves the entries and
 * then drops them.
 */
#include "DataSourceScheduler.h"

#include "CacheFiles.h"
#include "ComputerPhotosSource.h"
#include "FrameStore.h"
#include "PictureCache.h"
#include "SourceCaches.h"

#include <QDeadlineTimer>
#include <QFileInfo>

#include <cmath>

namespace {

// 600000 ms is ten minutes, used when the source has no checkInterval.
constexpr int DefaultCheckIntervalMs = 600000;
// Times are TDateTime days, so a new entry starts 100 days in the past, far beyond the default
// ten-minute interval.
constexpr double NewEntryAgeDays = 100;

const QString DataSourcesKey = QStringLiteral("DataSources\\");

DataSourceType TypeOf(TSafeRegistry& key) {
    return DataSourceType(key.IntegerOr(QStringLiteral("type"), 0));
}

template <class Items>
bool AnyPictureCached(const Items& items, const QString& folder) {
    // True when at least one item has a cache name and a picture of that name is found in the
    // folder.
    return std::any_of(items.begin(), items.end(), [&folder](const auto& item) {
        return !item.cache_name.isEmpty() &&
               !FindCachedPicture(item.cache_name, folder, false).isEmpty();
    });
}

// Picture types need one picture on disk, computer photos need one existing file, and the text
// types need a non-empty list; types without a case have no content.
bool HasContent(const TDataSourceList& entry, DataSourceType type, const DataFolders& folders) {
    switch (type) {
        case FacebookPhotosSource:
            return AnyPictureCached(entry.facebookPhotos, folders.facebookImages);
        case InstagramPhotosSource:
            return AnyPictureCached(entry.instagramPhotos, folders.instagramImages);
        case PinterestSource:
            return AnyPictureCached(entry.pinterestItems, folders.pinterestImages);
        case ComputerPhotosSource:
            return std::any_of(entry.computerPhotos.begin(), entry.computerPhotos.end(),
                               [](const TComputerPhoto& p) { return QFileInfo::exists(p.path); });
        case TwitterTweetsSource:
            return !entry.twitterTweets.isEmpty();
        case RssSource:
            return !entry.rssItems.isEmpty();
        case EvernoteSource:
            // A null and an empty Evernote value both count as no content.
            return !entry.evernote.isNull() && !entry.evernote.isEmpty();
        case TwitterTrendsSource:
            return !entry.twitterTrends.trends.isEmpty();
        default:
            return false;
    }
}

}  // namespace

void DataSourceScheduler::SetFetchStarter(int type, FetchStarter starter) {
    // Registering a type again replaces its earlier starter.
    m_starters.insert(type, std::move(starter));
}

void DataSourceScheduler::MarkDataSourcesInUse() {
    // The marks are cleared first, so an entry that no frame lists any longer stays in m_entries
    // but drops out of the refresh.
    for (TDataSourceList& entry : m_entries) entry.inUse = false;
    FrameStore frames;
    for (const OutputMode mode : AllOutputModes)
        for (const QString& source : frames.DataSourcesInUse(mode)) EnsureEntry(source);
}

void DataSourceScheduler::EnsureEntry(const QString& key) {
    // The key is opened on every call. An existing entry keeps its own settingsKey, and this one
    // is dropped when the function returns.
    auto settings = std::make_shared<TSafeRegistry>();
    // A source with no key under DataSources gets neither an entry nor a mark.
    if (!settings->OpenKey(DataSourcesKey + key, false)) return;
    if (TDataSourceList* existing = Find(key)) {
        existing->inUse = true;
        return;
    }
    TDataSourceList entry;
    entry.key = key;
    entry.inUse = true;
    entry.settingsKey = settings;
    entry.lastCheck = m_dm.Now() - NewEntryAgeDays;  // due at the first refresh
    // The cached content is loaded before the entry joins the list, so the entry has something to
    // show before its first fetch.
    LoadSourceCache(entry, TypeOf(*settings), m_dm);
    m_entries.append(std::move(entry));
}

bool DataSourceScheduler::TakeIfDue(TDataSourceList& entry) {
    if (entry.busy) return false;
    const int intervalMs =
        entry.settingsKey->IntegerOr(QStringLiteral("checkInterval"), DefaultCheckIntervalMs);
    // The interval is cut to whole minutes: 90000 ms counts as 1 minute, and anything under 60000
    // ms counts as 0, which makes the entry due as soon as any time has passed.
    const qint64 intervalMinutes = intervalMs / 1000 / 60;  // whole minutes
    const TDateTime now = m_dm.Now();
    // Times are kept to the millisecond; counting in them keeps "exactly ten minutes" exact.
    const qint64 elapsedMs = std::llround((now - entry.lastCheck) * 86400000.0);
    // The test is strictly greater: under the default interval, an entry checked exactly 600000 ms
    // ago is not due yet.
    if (elapsedMs <= intervalMinutes * 60000) return false;
    entry.busy = true;
    // The entry is stamped here as well as at completion, so a long fetch does not make it look
    // overdue.
    entry.lastCheck = now;
    return true;
}

void DataSourceScheduler::RefreshDueDataSources() {
    // By index: a fetcher that works at once may not add entries, but stays clear of iterators.
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        TDataSourceList& entry = m_entries[i];
        if (!entry.inUse) continue;
        const int type = TypeOf(*entry.settingsKey);
        // Only the types from FacebookPhotosSource through TwitterTweetsSource, in enum order, are
        // refreshed here. TakeIfDue comes last in the condition, so an entry of any other type is
        // never marked busy.
        if (type < FacebookPhotosSource || type > TwitterTweetsSource || !TakeIfDue(entry))
            continue;
        Start(entry);
    }
}

bool DataSourceScheduler::RefreshNow(const QString& key) {
    // EnsureEntry marks the entry in use or creates it. Find then fails only when the store has no
    // key for the source.
    EnsureEntry(key);
    TDataSourceList* entry = Find(key);
    if (!entry) return false;
    if (entry->busy) return true;
    entry->busy = true;
    // Stamping the start makes the regular refresh count the interval from this fetch.
    entry->lastCheck = m_dm.Now();
    Start(*entry);
    return true;
}

void DataSourceScheduler::Start(TDataSourceList& entry) {
    const auto starter = m_starters.constFind(TypeOf(*entry.settingsKey));
    if (starter == m_starters.constEnd()) {
        entry.problem = QStringLiteral("this type of source is not fetched");
        return;  // cannot start: stays busy
    }
    // The key is copied first, so the catch can still find the entry by name whatever the starter
    // did to it.
    const QString key = entry.key;
    try {
        (*starter)(entry, m_dm);
    } catch (...) {
        // a fetcher that throws is tried again after its interval
        FetchEnded(key, QStringLiteral("the fetch failed unexpectedly"));
    }
}

void DataSourceScheduler::ResetDataSourceCheck(const QString& key) {
    // lastCheck 0 lies far enough back that the next TakeIfDue sees the interval passed. A busy
    // entry is still skipped, and its completion stamps a fresh time over the reset.
    if (TDataSourceList* entry = Find(key)) entry->lastCheck = 0;
}

std::optional<TDataSourceList> DataSourceScheduler::GetDataSource(const QString& key,
                                                                  bool requireContent) const {
    // The search runs over the const list, so GetDataSource neither creates an entry nor marks one
    // in use.
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&key](const TDataSourceList& e) { return e.key == key; });
    if (found == m_entries.end()) return std::nullopt;
    if (requireContent && !HasContent(*found, TypeOf(*found->settingsKey), m_dm.Folders()))
        return std::nullopt;
    return *found;
}

TDataSourceList* DataSourceScheduler::Find(const QString& key) {
    for (TDataSourceList& entry : m_entries)
        if (entry.key == key) return &entry;
    return nullptr;
}

void DataSourceScheduler::FetchCompleted(const QString& key,
                                         const std::function<void(TDataSourceList&)>& store) {
    TDataSourceList* entry = Find(key);
    // A result for an entry that was released is dropped.
    if (!entry) return;
    // Problem and note are cleared before store runs, so store can set new ones; FetchEnded relies
    // on this.
    entry->problem.clear();
    entry->note.clear();
    store(*entry);
    entry->busy = false;
    entry->lastCheck = m_dm.Now();
}

void DataSourceScheduler::FetchEnded(const QString& key, const QString& reason) {
    // The content is left as it was; only the problem changes, and an empty reason leaves it
    // empty.
    FetchCompleted(key, [&reason](TDataSourceList& entry) { entry.problem = reason; });
}

void DataSourceScheduler::ApplyFacebookLike(const QString& objectId, const QString& key,
                                            bool liked) {
    TDataSourceList* entry = Find(key);
    if (!entry || TypeOf(*entry->settingsKey) != FacebookPhotosSource) return;
    for (TFacebookPhoto& photo : entry->facebookPhotos) {
        if (photo.object_id != objectId) continue;
        photo.user_likes = liked;
        // Each copy with that id gets the flag and has its count moved by one, whatever its flag
        // was before: two copies at 5 likes both become 6.
        photo.like_count += liked ? 1 : -1;
    }
}

void DataSourceScheduler::ApplyInstagramLike(const QString& mediaId, const QString& key,
                                             bool liked) {
    TDataSourceList* entry = Find(key);
    if (!entry || TypeOf(*entry->settingsKey) != InstagramPhotosSource) return;
    for (TInstagramPhoto& photo : entry->instagramPhotos) {
        if (photo.id != mediaId) continue;
        photo.user_has_liked = liked;
        photo.likes.count += liked ? 1 : -1;
    }
}

void DataSourceScheduler::DirectoryChanged(const platform::DirectoryWatcher* watcher) {
    // The watcher is matched against the folders of all entries.
    MarkPhotoFolderChanged(m_entries, watcher);
}

void DataSourceScheduler::SaveInstagramPhotos(const TDataSourceList& entry) const {
    const QString account = entry.settingsKey->StringOr(QStringLiteral("id"));
    // An empty list (the account was unknown, so nothing was loaded) must not replace the cache.
    if (account.isEmpty() || entry.instagramPhotos.isEmpty()) return;
    SaveValue(SourceCacheFile(InstagramPhotosSource, entry.key, account, m_dm.Folders()),
              entry.instagramPhotos);
}

void DataSourceScheduler::StopWorkers(std::chrono::milliseconds bound) {
    QList<QPointer<QThread>> running;
    for (const TDataSourceList& entry : m_entries) {
        if (!entry.worker || !entry.worker->isRunning()) continue;
        // Every worker is asked first so that they wind down side by side. The QPointer drops a
        // thread that is deleted while the others are waited on.
        entry.worker->requestInterruption();
        running << entry.worker;
    }
    // One deadline is shared by all the waits: with a bound of 3000 ms, a first wait of 2500 ms
    // leaves 500 ms for the rest.
    const QDeadlineTimer deadline(bound);
    for (const QPointer<QThread>& worker : running)
        if (worker) worker->wait(deadline);
}

void DataSourceScheduler::SaveContent() const {
    for (const TDataSourceList& entry : m_entries) {
        const bool workerRuns = entry.worker && entry.worker->isRunning();
        // Only Instagram lists are written, and only for entries whose worker is not running.
        if (!workerRuns && TypeOf(*entry.settingsKey) == InstagramPhotosSource)
            SaveInstagramPhotos(entry);
    }
}

void DataSourceScheduler::ReleaseAll() {
    // The saves run while the settings keys are still open, because SaveInstagramPhotos reads the
    // account id through them.
    SaveContent();
    for (TDataSourceList& entry : m_entries) {
        entry.directories.clear();
        // settingsKey is shared with copies made by GetDataSource, so the key closes only when the
        // last copy lets go.
        entry.settingsKey.reset();
    }
    m_entries.clear();
}

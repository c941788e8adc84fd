/*
 * Maps each source type to the file that keeps its last results and loads that file into the
 * matching field of a source entry. For the account-based types LoadSourceCache first finds the
 * account from the source's settings, then passes the path from SourceCacheFile to LoadValue, or
 * to LoadJsonDocument for the notes source.
 */
#include "SourceCaches.h"

#include "CacheFiles.h"
#include "Id64.h"

QString SourceCacheFile(DataSourceType type, const QString& sourceKey, const QString& accountId,
                        const DataFolders& folders) {
    // Every type but the notes source uses the key plus ".arr": for key k and an RSS source that
    // is folders.rss followed by "k.arr".
    const QString arr = sourceKey + QStringLiteral(".arr");
    switch (type) {
        case FacebookPhotosSource:
            // Account sources sit one folder deeper: the account id, then "photos/", then the
            // file.
            return folders.facebook + accountId + QStringLiteral("/photos/") + arr;
        case InstagramPhotosSource:
            return folders.instagram + accountId + QStringLiteral("/photos/") + arr;
        case ComputerPhotosSource:
            return folders.computerPhotos + arr;
        case TwitterTrendsSource:
            return folders.trends + arr;
        case RssSource:
            return folders.rss + arr;
        case EvernoteSource:
            return folders.evernote + sourceKey + QStringLiteral(".json");
        case PinterestSource:
            return folders.pinterest + arr;
        case TwitterTweetsSource:
            return folders.tweets + arr;
        // Types without a cache get an empty path.
        default:
            return {};
    }
}

void LoadSourceCache(TDataSourceList& entry, DataSourceType type, DataModuleAccess& dm) {
    const DataFolders& folders = dm.Folders();
    TSafeRegistry& settings = *entry.settingsKey;
    try {
        switch (type) {
            case FacebookPhotosSource: {
                TFacebookAccount account;
                const QString uid = settings.RString(QStringLiteral("uid"));
                // The path uses the found account's uid written as a decimal number, not the
                // stored text; without a matching account nothing is loaded and the field keeps
                // its value.
                if (dm.FindFacebookAccount(Id64FromText(uid), account))
                    LoadValue(
                        SourceCacheFile(type, entry.key, QString::number(account.uid), folders),
                        entry.facebookPhotos);
                break;
            }
            case InstagramPhotosSource: {
                TInstagramAccount account;
                const QString id = settings.RString(QStringLiteral("id"));
                // Here the stored id itself names the folder, once an account with that id exists.
                if (dm.FindInstagramAccount(id, account))
                    LoadValue(SourceCacheFile(type, entry.key, id, folders), entry.instagramPhotos);
                break;
            }
            case ComputerPhotosSource:
                LoadValue(SourceCacheFile(type, entry.key, {}, folders), entry.computerPhotos);
                break;
            case TwitterTrendsSource:
                LoadValue(SourceCacheFile(type, entry.key, {}, folders), entry.twitterTrends);
                break;
            case RssSource:
                LoadValue(SourceCacheFile(type, entry.key, {}, folders), entry.rssItems);
                break;
            case EvernoteSource:
                // A missing or unreadable JSON file leaves an empty document in place of the
                // previous one.
                entry.evernote = LoadJsonDocument(SourceCacheFile(type, entry.key, {}, folders))
                                     .value_or(QJsonDocument());
                break;
            case PinterestSource:
                LoadValue(SourceCacheFile(type, entry.key, {}, folders), entry.pinterestItems);
                break;
            case TwitterTweetsSource:
                LoadValue(SourceCacheFile(type, entry.key, {}, folders), entry.twitterTweets);
                break;
            default:
                break;
        }
    } catch (const platform::StoreError&) {
        // an account value of the wrong kind names no account: no cache
    }
}

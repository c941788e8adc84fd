/*
 * Refreshes a Twitter trends source. StartTwitterTrendsFetch reads the woeid and removeHashTags
 * settings on the calling thread and hands them with the account to a worker, so the worker never
 * touches the settings key. The worker's Fetch gets the signed answer, reads the trends of the
 * place, saves them to the cache file and then hands a copy to Complete for the entry.
 */
#include "TwitterTrendsSource.h"

#include "CacheFiles.h"
#include "ServiceAddress.h"
#include "SourceCaches.h"
#include "TwitterAnswers.h"
#include "TwitterClient.h"
#include "TwitterFetchWorker.h"

namespace {

class TTwitterTrendsThread final : public TwitterFetchWorker {
public:
    TTwitterTrendsThread(const QString& key, const FetchHandOver& handOver, DataModuleAccess& dm,
                         const TTwitterAccount& account, const QString& woeid, bool removeHashTags)
        : TwitterFetchWorker(key, handOver, dm, account),
          m_woeid(woeid),
          m_removeHashTags(removeHashTags) {}

private:
    // Each early return leaves the entry's trends and the cache file as they were; the cache is
    // written only once real trends are in hand and the worker is not stopping.
    void Fetch() override {
        const std::optional<nlohmann::json> answer =
            GetSignedJson(TrendsPlaceAddress(m_woeid, m_removeHashTags));
        if (!answer) return;
        const TTwitterTrends trends = TwitterTrendsOf(*answer);
        if (trends.trends.isEmpty()) return End(QStringLiteral("no trends"));
        if (Stopping()) return;
        // Trends are no photo source, so no account id is passed for the cache file.
        SaveValue(SourceCacheFile(TwitterTrendsSource, Key(), {}, Folders()), trends);
        Complete([trends](TDataSourceList& entry) { entry.twitterTrends = trends; });
    }

    const QString m_woeid;
    const bool m_removeHashTags;
};

}  // namespace

QString TrendsPlaceAddress(const QString& woeid, bool removeHashTags) {
    // The woeid is appended unencoded; woeid "1" with removeHashTags gives
    // "...1.1/trends/place.json?id=1&exclude=hashtags".
    QString address = TwitterAddress() + QStringLiteral("1.1/trends/place.json?id=") + woeid;
    if (removeHashTags) address += QStringLiteral("&exclude=hashtags");
    return address;
}

void StartTwitterTrendsFetch(TDataSourceList& entry, DataModuleAccess& dm,
                             const FetchHandOver& handOver) {
    const std::optional<TTwitterAccount> account = TwitterFetchWorker::SourceAccount(entry, dm);
    if (!account) return;
    TSafeRegistry& settings = *entry.settingsKey;
    FetchWorker::Launch(
        new TTwitterTrendsThread(entry.key, handOver, dm, *account,
                                 settings.StringOr(QStringLiteral("woeid")),
                                 settings.BoolOr(QStringLiteral("removeHashTags"), false)),
        entry);
}

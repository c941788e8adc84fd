#include "TwitterTrendsSource.h"

#include "CacheFiles.h"
#include "Id64.h"
#include "ServiceAddress.h"
#include "SourceCaches.h"
#include "TwitterAnswers.h"
#include "TwitterClient.h"

namespace {

class TTwitterTrendsThread final : public FetchWorker {
public:
    TTwitterTrendsThread(const QString& key, const FetchHandOver& handOver, DataModuleAccess& dm,
                         const TTwitterAccount& account, const QString& woeid, bool removeHashTags)
        : FetchWorker(key, handOver, dm),
          m_token{account.oauth_token, account.oauth_token_secret},
          m_woeid(woeid),
          m_removeHashTags(removeHashTags) {}

private:
    void Fetch() override {
        const std::optional<QString> signedAddress = SignTwitterAddress(
            TrendsPlaceAddress(m_woeid, m_removeHashTags), m_token, TwitterConsumer());
        if (!signedAddress) return End(QStringLiteral("not a web address"));
        const HttpResponse response = Get(*signedAddress);
        if (Stopping()) return;
        if (const QString problem = TwitterRequestProblem(response); !problem.isEmpty())
            return End(problem);
        const JsonTree answer = ParseJson(response.body);
        if (!answer) return End(QStringLiteral("answer was not JSON"));
        const TTwitterTrends trends = TwitterTrendsOf(*answer);
        if (trends.trends.isEmpty()) return End(QStringLiteral("no trends"));
        if (Stopping()) return;
        SaveValue(SourceCacheFile(TwitterTrendsSource, Key(), {}, Folders()), trends);
        Complete([trends](TDataSourceList& entry) { entry.twitterTrends = trends; });
    }

    const OAuthCredentials m_token;
    const QString m_woeid;
    const bool m_removeHashTags;
};

}  // namespace

QString TrendsPlaceAddress(const QString& woeid, bool removeHashTags) {
    QString address = TwitterAddress() + QStringLiteral("1.1/trends/place.json?id=") + woeid;
    if (removeHashTags) address += QStringLiteral("&exclude=hashtags");
    return address;
}

void StartTwitterTrendsFetch(TDataSourceList& entry, DataModuleAccess& dm,
                             const FetchHandOver& handOver) {
    TSafeRegistry& settings = *entry.settingsKey;
    TTwitterAccount account;
    if (!dm.FindTwitterAccount(Id64FromText(settings.StringOr(QStringLiteral("user_id"))),
                               account)) {
        entry.problem = QStringLiteral("no Twitter account with that user_id");
        return;
    }
    FetchWorker::Launch(
        new TTwitterTrendsThread(entry.key, handOver, dm, account,
                                 settings.StringOr(QStringLiteral("woeid")),
                                 settings.BoolOr(QStringLiteral("removeHashTags"), false)),
        entry);
}

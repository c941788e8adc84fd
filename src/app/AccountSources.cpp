/*
 * Finds the data sources that are bound to one signed-in account. ReadsAccount decides whether a
 * source type belongs to the service, and AccountValueName names the setting in which such a
 * source keeps the account's id.
 */
#include "AccountSources.h"

#include "DataSourceType.h"
#include "TSafeRegistry.h"

namespace {

bool ReadsAccount(int type, SignInService service) {
    switch (service) {
        case SignInService::Facebook:
            return type == FacebookPhotosSource;
        case SignInService::Instagram:
            return type == InstagramPhotosSource;
        case SignInService::Twitter:
            return type == TwitterTweetsSource || type == TwitterTrendsSource;
    }
    return false;
}

QString AccountValueName(SignInService service) {
    switch (service) {
        case SignInService::Facebook:
            return QStringLiteral("uid");
        case SignInService::Instagram:
            return QStringLiteral("id");
        case SignInService::Twitter:
            return QStringLiteral("user_id");
    }
    return {};
}

}  // namespace

QStringList SourcesOfAccount(const TDataSourceLists& entries, SignInService service,
                             const QString& accountId) {
    QStringList keys;
    for (const TDataSourceList& entry : entries) {
        if (!entry.settingsKey) continue;
        TSafeRegistry& settings = *entry.settingsKey;
        // A missing type reads as -1 and matches no service. For example, Twitter account "42"
        // yields the keys of the tweets and trends sources whose user_id is "42", in entry order.
        if (ReadsAccount(settings.IntegerOr(QStringLiteral("type"), -1), service) &&
            settings.StringOr(AccountValueName(service)) == accountId)
            keys << entry.key;
    }
    return keys;
}

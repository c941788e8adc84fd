/*
 * Checks that SourcesOfAccount picks, from a list of data source entries that each read their
 * values through an opened settings key, the keys whose source type belongs to the sign-in service
 * and whose account value matches. Entries of another type, another account, a value under the
 * wrong name, or no key at all stay out, and the result keeps the entries' order.
 */
#include "AccountSources.h"

#include "QtPrinters.h"
#include "TempProfile.h"
#include "TestStore.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(AccountSources, TheSourcesOfTheTypeThatNameTheAccount) {
    const TempProfile profile;
    // Each service's sources keep the account under their own value name: Facebook "uid",
    // Instagram "id", Twitter "user_id".
    const struct {
        const char* key;
        DataSourceType type;
        const char* valueName;
        const char* account;
    } sources[] = {
        {"fb-own", FacebookPhotosSource, "uid", "4"},
        {"fb-other", FacebookPhotosSource, "uid", "5"},
        {"ig-own", InstagramPhotosSource, "id", "4"},
        {"tweets-own", TwitterTweetsSource, "user_id", "4"},
        {"trends-own", TwitterTrendsSource, "user_id", "4"},
        {"rss-named-4", RssSource, "uid", "4"},
        {"ig-by-uid", InstagramPhotosSource, "uid", "4"},
    };
    TDataSourceLists entries;
    for (const auto& s : sources) {
        TestStore::AddDataSource(s.key, s.type, {{s.valueName, QString::fromLatin1(s.account)}});
        TDataSourceList entry;
        entry.key = s.key;
        entry.settingsKey = std::make_shared<TSafeRegistry>();
        // The entry reads its values through this key, opened on the source that AddDataSource
        // just wrote.
        ASSERT_TRUE(entry.settingsKey->OpenKey(QStringLiteral("DataSources\\") + s.key, false));
        entries << entry;
    }
    entries << TDataSourceList{};  // an entry without its key read nothing

    EXPECT_EQ(SourcesOfAccount(entries, SignInService::Facebook, "4"), QStringList{"fb-own"});
    // "ig-by-uid" holds "4" under "uid" rather than Instagram's "id", so it does not count.
    EXPECT_EQ(SourcesOfAccount(entries, SignInService::Instagram, "4"), QStringList{"ig-own"});
    // Both Twitter source types count, in the order the entries list them.
    EXPECT_EQ(SourcesOfAccount(entries, SignInService::Twitter, "4"),
              (QStringList{"tweets-own", "trends-own"}));
    EXPECT_TRUE(SourcesOfAccount(entries, SignInService::Facebook, "6").isEmpty());
}

}  // namespace

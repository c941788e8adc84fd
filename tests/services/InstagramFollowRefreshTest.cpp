/*
 * Runs InstagramFollowRefresh over one stored account in a temporary profile against a
 * FakeInstagram. Each case seeds the account's token and a cached follow list holding "old", loads
 * the accounts, and starts the refresh. It then waits for the account's refreshing flag to clear.
 * It checks three results: the account's follow list in memory, the cache file on disk, and the
 * picture addresses handed to the queue callback.
 */
#include "InstagramFollowRefresh.h"

#include "CacheFiles.h"
#include "FakeInstagram.h"
#include "PollUntil.h"
#include "QtPrinters.h"
#include "ScopedEnvironment.h"
#include "TempProfile.h"
#include "TestStore.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

const QString Follows = QStringLiteral("users/self/follows");

QStringList Ids(const TInstagramUsersAndPhotos& users) {
    QStringList ids;
    for (const TInstagramUserAndPhoto& user : users) ids << user.user.id;
    return ids;
}

// The follow list is two pages, and user 3 has no picture address, so a whole list queues only two
// addresses. The account keeps "old" whenever the list did not come whole, and nothing is queued
// then.
TEST(InstagramFollowRefresh, TheAccountTakesItsNewFollowListOnlyWhenItCameWhole) {
    const struct {
        const char* name;
        std::optional<std::pair<int, FakeResponse>> failing;  // page and its answer
        QStringList follows;                                  // of the account afterwards
        QStringList cached;                                   // in its follows cache
        QStringList queued;
    } cases[] = {
        {"both pages",
         {},
         {"1", "2", "3"},
         {"1", "2", "3"},
         {"http://pics/1.jpg", "http://pics/2.jpg"}},
        {"an expired token",
         std::pair{0, FakeInstagram::Error(400, "OAuthAccessTokenException")},
         {"old"},
         {"old"},
         {}},
        // The worker keeps the first page in the cache, but the account takes only a whole list.
        {"the second page fails", std::pair{1, FakeResponse{.status = 502}}, {"old"}, {"1"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempProfile profile;
        FakeInstagram fake;
        const ScopedEnvironment address("TILEVISTA_INSTAGRAM_ADDRESS", fake.BaseAddress().toUtf8());
        fake.SetFollowPages(Follows, {{{"1", "ada", "http://pics/1.jpg"}},
                                      {{"2", "bo", "http://pics/2.jpg"}, {"3", "cy"}}});
        if (c.failing) fake.SetFollowPageAnswer(Follows, c.failing->first, c.failing->second);
        const DataFolders folders = DataFolders::Under(profile.Root() + "/", profile.DataFolder());
        // Stores the account's token where ReloadInstagram will find it; 4242 must match the cache
        // file's account id.
        TestStore::Write("Instagram\\Accounts\\4242", {{"access_token", "tok-123"}});
        TInstagramUserAndPhoto old;
        old.user.id = QStringLiteral("old");
        ASSERT_TRUE(SaveValue(InstagramFollowsFile(folders.instagram, "4242"),
                              TInstagramUsersAndPhotos{old}));
        // The lambda hands each stored value back unchanged, so the token reads as "tok-123".
        AccountLists accounts(folders, [](const QString& stored) { return stored; });
        ASSERT_TRUE(accounts.ReloadInstagram());

        QStringList queued;
        InstagramFollowRefresh refresh(accounts, "Tilevista V.0.1.0.1", folders.instagram,
                                       [&queued](const QString& address) { queued << address; });
        refresh.StartAll();
        // StartAll marks the account as refreshing before it returns.
        EXPECT_TRUE(accounts.Instagram()[0].refreshing);
        ASSERT_TRUE(PollUntil([&] { return !accounts.Instagram()[0].refreshing; }, 10000));
        // Runs pending events so anything the refresh delivers through the event loop has been
        // applied before the checks.
        QCoreApplication::processEvents();

        EXPECT_EQ(Ids(accounts.Instagram()[0].follows), c.follows);
        TInstagramUsersAndPhotos cached;
        ASSERT_TRUE(LoadValue(InstagramFollowsFile(folders.instagram, "4242"), cached));
        EXPECT_EQ(Ids(cached), c.cached);
        EXPECT_EQ(queued, c.queued);
        // The first page is asked for with the stored token.
        EXPECT_EQ(fake.Requests().first().target, "/v1/users/self/follows?access_token=tok-123");
    }
}

}  // namespace

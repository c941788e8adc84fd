/*
 * Tests that the Facebook, Instagram and Twitter account lists are read from store keys under a
 * throw-away profile, along with their friends and follows cache files, and that AccountLists
 * changes and saves follows. Tokens are written enciphered with a fixed phrase through Stored, and
 * each loader is handed Decipher to read them back. Each test opens a TempProfile before it writes
 * any keys.
 */
#include "AccountLists.h"
#include "CacheFiles.h"
#include "PassphraseCipher.h"
#include "TSafeRegistry.h"
#include "TempProfile.h"
#include "TestStore.h"

#include <gtest/gtest.h>

namespace {

// Shared by Stored and Decipher, so a token stored with it comes back unchanged; any text not
// enciphered with this phrase fails to decipher.
const QString Phrase = QStringLiteral("phrase-of-this-machine");

QString Stored(const QString& token) {
    return PassphraseCipher::Encipher(token, Phrase);
}

QString Decipher(const QString& text) {
    // A failed decipher reads as an empty string, which is what the bare Facebook and Twitter
    // accounts are expected to hold as their token.
    return PassphraseCipher::Decipher(text, Phrase).value_or(QString());
}

TFacebookFriend FriendNamed(const QString& name, qint64 uid) {
    TFacebookFriend f;
    f.first_name = name;
    f.uid = uid;
    f.birthday = 29000.0;
    return f;
}

TInstagramUserAndPhoto UserWithId(const QString& id) {
    TInstagramUserAndPhoto u;
    u.user.id = id;
    u.user.username = QStringLiteral("user") + id;
    return u;
}

}  // namespace

TEST(AccountLists, FacebookAccountsComeFromTheirKeysAndFriendsCaches) {
    TempProfile profile;
    const QString folder = profile.DataFolder() + "facebook/";
    auto alice = TestStore::Write("Facebook\\Accounts\\100001");
    alice.WriteBool("Enabled", true);  // written so by the login, read as "enabled"
    alice.WriteString("access_token", Stored("EAAB-alice"));
    alice.WriteString("name", "Alice");
    // The key name is 2^64-1, and the account is expected to come back with uid -1.
    auto bare = TestStore::Write("Facebook\\Accounts\\18446744073709551615");  // the id rule: -1
    bare.WriteString("access_token", "not enciphered on this machine");
    bare.WriteString("name", "");
    bare.WriteInteger("name", 5);  // a value of the wrong kind reads as absent
    // Neither this key nor the next gives an account: only two accounts are expected.
    TestStore::Write("Facebook\\Accounts\\0");
    TestStore::Write("Facebook\\Accounts\\not-a-number");
    const TFacebookFriends friends = {FriendNamed("Bob", 7), FriendNamed("Carol", 8)};
    ASSERT_TRUE(SaveValue(FacebookFriendsFile(folder, 100001), friends));

    // Accounts come in the order alice, then bare.
    const auto accounts = LoadFacebookAccounts(folder, Decipher);
    ASSERT_TRUE(accounts.has_value());
    ASSERT_EQ(accounts->size(), 2);
    const TFacebookAccount& a = accounts->at(0);
    EXPECT_EQ(a.uid, 100001);
    EXPECT_EQ(a.access_token, "EAAB-alice");
    EXPECT_TRUE(a.enabled);
    EXPECT_EQ(a.name, "Alice");
    // This is true because a friends cache file was saved for uid 100001 above.
    EXPECT_TRUE(a.friends_received);
    EXPECT_FALSE(a.no_answer);
    EXPECT_EQ(a.friends, friends);
    const TFacebookAccount& b = accounts->at(1);
    EXPECT_EQ(b.uid, -1);
    EXPECT_EQ(b.access_token, QString());
    EXPECT_FALSE(b.enabled);
    EXPECT_EQ(b.name, QString());
    EXPECT_TRUE(b.friends.isEmpty());

    // With a second profile open, the same folder loads to an empty list, not to nullopt.
    TempProfile empty;
    EXPECT_EQ(LoadFacebookAccounts(folder, Decipher), TFacebookAccounts());
}

TEST(AccountLists, InstagramAccountsAreKeptInStepWithTheStore) {
    TempProfile profile;
    const QString folder = profile.DataFolder() + "instagram/";
    auto first = TestStore::Write("Instagram\\Accounts\\111");
    first.WriteBool("Enabled", true);
    first.WriteString("access_token", Stored("ig-token"));
    first.WriteString("username", "first");
    first.WriteString("full_name", "First User");
    first.WriteString("profile_picture", "http://pictures.test/first.jpg");
    const TInstagramUsersAndPhotos follows = {UserWithId("5"), UserWithId("6")};
    const TInstagramUsersAndPhotos followers = {UserWithId("9")};
    ASSERT_TRUE(SaveValue(InstagramFollowsFile(folder, "111"), follows));
    ASSERT_TRUE(SaveValue(InstagramFollowedByFile(folder, "111"), followers));

    // The loader fills the given list in place and reports success as a bool, so a later call
    // updates the same list.
    TInstagramAccounts accounts;
    ASSERT_TRUE(LoadInstagramAccounts(accounts, folder, Decipher));
    ASSERT_EQ(accounts.size(), 1);
    EXPECT_EQ(accounts[0].id, "111");
    EXPECT_EQ(accounts[0].access_token, "ig-token");
    EXPECT_TRUE(accounts[0].enabled);
    EXPECT_EQ(accounts[0].full_name, "First User");
    EXPECT_EQ(accounts[0].follows, follows);
    EXPECT_EQ(accounts[0].followed_by, followers);

    // A second account is added, the first renamed: the first keeps its place and is read again.
    accounts[0].refreshing = true;
    TestStore::Write("Instagram\\Accounts\\222").WriteString("username", "second");
    first.WriteString("username", "renamed");
    ASSERT_TRUE(LoadInstagramAccounts(accounts, folder, Decipher));
    ASSERT_EQ(accounts.size(), 2);
    EXPECT_EQ(accounts[0].username, "renamed");
    EXPECT_TRUE(accounts[0].refreshing) << "the same element, not a new one";
    EXPECT_EQ(accounts[1].id, "222");
    EXPECT_TRUE(accounts[1].follows.isEmpty());

    // A removed account is not used any longer.
    ASSERT_TRUE(TSafeRegistry().DeleteKey("Instagram\\Accounts\\111"));
    ASSERT_TRUE(LoadInstagramAccounts(accounts, folder, Decipher));
    ASSERT_EQ(accounts.size(), 1);
    EXPECT_EQ(accounts[0].id, "222");
}

TEST(AccountLists, TwitterAccountsEndAtTheFirstUnreadableOne) {
    TempProfile profile;
    auto one = TestStore::Write("Twitter\\Accounts\\12");
    one.WriteBool("Enabled", true);
    one.WriteString("oauth_token", Stored("tok-12"));
    one.WriteString("oauth_token_secret", Stored("sec-12"));
    one.WriteString("screen_name", "twelve");
    // A key with no values still gives an account: id -1, disabled, with an empty token.
    TestStore::Write("Twitter\\Accounts\\18446744073709551615");              // nothing but the key
    // An integer where a string token belongs makes this account unreadable, so loading stops here
    // and key 4 is never read.
    TestStore::Write("Twitter\\Accounts\\3").WriteInteger("oauth_token", 1);  // unreadable
    TestStore::Write("Twitter\\Accounts\\4").WriteString("screen_name", "after the broken one");

    const TTwitterAccounts accounts = LoadTwitterAccounts(Decipher);
    ASSERT_EQ(accounts.size(), 2);  // keys come in name order: 12, 18446744073709551615, 3, 4
    EXPECT_EQ(accounts[0].user_id, 12);
    EXPECT_EQ(accounts[0].oauth_token, "tok-12");
    EXPECT_EQ(accounts[0].oauth_token_secret, "sec-12");
    EXPECT_TRUE(accounts[0].enabled);
    EXPECT_EQ(accounts[0].screen_name, "twelve");
    EXPECT_EQ(accounts[1].user_id, -1);
    EXPECT_FALSE(accounts[1].enabled);
    EXPECT_EQ(accounts[1].oauth_token, QString());
}

TEST(AccountLists, FollowsChangeOnlyTheNamedAccountAndAreKeptInItsCache) {
    TempProfile profile;
    // folders.instagram, taken from these folders, is where the follows cache is read back below.
    DataFolders folders = DataFolders::Under("/nowhere/", profile.DataFolder());
    TestStore::Write("Instagram\\Accounts\\a");
    TestStore::Write("Instagram\\Accounts\\b");
    AccountLists lists(folders, Decipher);
    // The lists start empty; Instagram() holds accounts only after this reload.
    lists.ReloadInstagram();
    ASSERT_EQ(lists.Instagram().size(), 2);

    TInstagramUser user;
    user.id = "u1";
    // Looks up a copy of the account by id and counts its follows; a failed lookup is a test
    // failure.
    auto followsOf = [&lists](const QString& id) {
        TInstagramAccount account;
        EXPECT_TRUE(lists.FindInstagramAccount(id, account));
        return account.follows.size();
    };
    lists.ApplyInstagramFollow("a", user, true);
    lists.ApplyInstagramFollow("a", user, true);  // already followed: no second entry
    // An id with no matching account changes nothing and adds no account.
    lists.ApplyInstagramFollow("nobody", user, true);
    EXPECT_EQ(followsOf("a"), 1);
    EXPECT_EQ(followsOf("b"), 0);

    // Writes the follows of account a to its cache file, which LoadValue reads back below.
    lists.SaveInstagramFollows();
    TInstagramUsersAndPhotos kept;
    ASSERT_TRUE(LoadValue(InstagramFollowsFile(folders.instagram, "a"), kept));
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].user.id, "u1");

    lists.ApplyInstagramFollow("a", user, false);
    // Unfollowing a user who is not followed leaves the count at zero.
    lists.ApplyInstagramFollow("a", user, false);
    EXPECT_EQ(followsOf("a"), 0);
    // After Clear, no account can be found, not even one that was loaded before.
    lists.Clear();
    TInstagramAccount none;
    EXPECT_FALSE(lists.FindInstagramAccount("a", none));
}

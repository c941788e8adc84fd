#pragma once

#include "DataFolders.h"
#include "FacebookRecords.h"
#include "InstagramRecords.h"
#include "TwitterRecords.h"

#include <functional>
#include <optional>

// The signed-in accounts as the settings store and the account caches hold them. Tokens are
// stored enciphered; decipher turns a stored token back into the token (empty when it does not
// decipher on this machine).
using TokenDecipher = std::function<QString(const QString& stored)>;

// The friends cache of a Facebook account and the follow caches of an Instagram account.
QString FacebookFriendsFile(const QString& facebookFolder, qint64 uid);
QString InstagramFollowsFile(const QString& instagramFolder, const QString& id);
QString InstagramFollowedByFile(const QString& instagramFolder, const QString& id);

// Every subkey of Facebook\Accounts named by a non-zero id, with its friends from the cache.
// Keys that cannot be opened are skipped; a value of the wrong kind reads as absent. None when
// the store fails.
std::optional<TFacebookAccounts> LoadFacebookAccounts(const QString& facebookFolder,
                                                      const TokenDecipher& decipher);

// Brings accounts in step with Instagram\Accounts: an account already in the list keeps its
// place and is read again, a new one is appended, one whose key is gone leaves the list. Follow
// lists come from the caches; a missing cache leaves a list empty. False when the store fails.
bool LoadInstagramAccounts(TInstagramAccounts& accounts, const QString& instagramFolder,
                           const TokenDecipher& decipher);

// Every subkey of Twitter\Accounts (named by the user id). A failure while reading ends the
// list with the accounts read so far.
TTwitterAccounts LoadTwitterAccounts(const TokenDecipher& decipher);

// The signed-in accounts of the running program: loaded from the store and the account caches,
// found by id, and changed when the user follows or unfollows someone. Main thread only.
class AccountLists {
public:
    AccountLists(const DataFolders& folders, TokenDecipher decipher);

    // Read again from the store and the caches (also after an account was added or removed).
    // A store that fails keeps the Facebook and Instagram lists as they were (ReloadFacebook and
    // ReloadInstagram then return false).
    bool ReloadFacebook();
    bool ReloadInstagram();
    void ReloadTwitter();
    void Clear();

    const TFacebookAccounts& Facebook() const { return m_facebook; }
    const TInstagramAccounts& Instagram() const { return m_instagram; }
    const TTwitterAccounts& Twitter() const { return m_twitter; }

    // Copy the first account with that id into account; false when there is none.
    bool FindFacebookAccount(qint64 uid, TFacebookAccount& account) const;
    // The first account with that id itself, to change it; none when there is none.
    TFacebookAccount* FacebookAccount(qint64 uid);
    bool FindFacebookAccountByText(const QString& uid, TFacebookAccount& account) const;
    bool FindInstagramAccount(const QString& id, TInstagramAccount& account) const;
    bool FindTwitterAccount(qint64 userId, TTwitterAccount& account) const;

    // Whether the account follows the user (by the account's follow list).
    static bool InstagramFollows(const TInstagramAccount& account, const QString& userId);
    // Following adds the user to the follow list of the account with that id when absent;
    // unfollowing removes the user when present.
    void ApplyInstagramFollow(const QString& accountId, const TInstagramUser& user, bool follow);
    // The refreshing mark of the Instagram account with that id: a follow list request runs.
    void SetInstagramRefreshing(const QString& accountId, bool refreshing);
    // A follow list request brought the account's follow list anew.
    void ReplaceInstagramFollows(const QString& accountId, const TInstagramUsersAndPhotos& follows);
    // Keeps every Instagram account's follow list in its cache.
    void SaveInstagramFollows() const;

private:
    const QString m_facebookFolder;
    const QString m_instagramFolder;
    const TokenDecipher m_decipher;
    TFacebookAccounts m_facebook;
    TInstagramAccounts m_instagram;
    TTwitterAccounts m_twitter;
};

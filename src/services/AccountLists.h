#pragma once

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

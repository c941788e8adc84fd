#pragma once

#include "SignInExchange.h"
#include "StoredTokenCipher.h"

// Writes a signed-in account below the settings root, its key created when missing and its
// tokens enciphered as the program keeps them:
//   Facebook\Accounts\<uid>: Enabled, access_token, name, profile_url, expires
//   Instagram\Accounts\<id>: Enabled, access_token, full_name, username, profile_picture
//   Twitter\Accounts\<user id>: Enabled, screen_name, oauth_token, oauth_token_secret
// False when the store refused (the account is then not to be counted as added).
bool WriteFacebookAccount(const FacebookSignedIn& account, const StoredTokenCipher& cipher);
bool WriteInstagramAccount(const InstagramSignedIn& account, const StoredTokenCipher& cipher);
bool WriteTwitterAccount(const TwitterAccess& account, const StoredTokenCipher& cipher);

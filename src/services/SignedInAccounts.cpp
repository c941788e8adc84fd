/*
 * Stores a signed-in account under a key made from its service and identity, opening the key and
 * then writing its values through a callback. Token values pass through the given
 * StoredTokenCipher first, and the other values are written as they are. An exception while
 * opening or writing becomes false.
 */
#include "SignedInAccounts.h"

#include "TSafeRegistry.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <limits>

namespace {

bool WriteAccount(const QString& keyPath, const std::function<void(TSafeRegistry&)>& write) {
    try {
        TSafeRegistry key;
        // The key is created when missing, so a first sign-in makes it and a repeat writes the
        // same value names again.
        if (!key.OpenKey(keyPath, true)) return false;
        write(key);
        return true;
    } catch (const std::exception&) {
        // The caller then does not count the account as added.
        return false;
    }
}

}  // namespace

bool WriteFacebookAccount(const FacebookSignedIn& account, const StoredTokenCipher& cipher) {
    return WriteAccount(
        QStringLiteral("Facebook\\Accounts\\") + account.uid, [&](TSafeRegistry& key) {
            key.WriteBool(QStringLiteral("Enabled"), true);
            key.WriteString(QStringLiteral("access_token"), cipher.Encipher(account.access_token));
            key.WriteString(QStringLiteral("name"), account.name);
            key.WriteString(QStringLiteral("profile_url"), account.profile_url);
            key.WriteInteger(
                QStringLiteral("expires"),
                int(std::clamp<qint64>(account.expires, 0, std::numeric_limits<int>::max())));
        });
}

bool WriteInstagramAccount(const InstagramSignedIn& account, const StoredTokenCipher& cipher) {
    return WriteAccount(
        QStringLiteral("Instagram\\Accounts\\") + account.id, [&](TSafeRegistry& key) {
            key.WriteBool(QStringLiteral("Enabled"), true);
            key.WriteString(QStringLiteral("access_token"), cipher.Encipher(account.access_token));
            key.WriteString(QStringLiteral("full_name"), account.full_name);
            key.WriteString(QStringLiteral("username"), account.username);
            key.WriteString(QStringLiteral("profile_picture"), account.profile_picture);
        });
}

bool WriteTwitterAccount(const TwitterAccess& account, const StoredTokenCipher& cipher) {
    // The numeric id becomes the key in decimal; CompleteTwitterSignIn has already rejected 0.
    return WriteAccount(QStringLiteral("Twitter\\Accounts\\") + QString::number(account.user_id),
                        [&](TSafeRegistry& key) {
                            key.WriteBool(QStringLiteral("Enabled"), true);
                            key.WriteString(QStringLiteral("screen_name"), account.screen_name);
                            key.WriteString(QStringLiteral("oauth_token"),
                                            cipher.Encipher(account.token.key));
                            key.WriteString(QStringLiteral("oauth_token_secret"),
                                            cipher.Encipher(account.token.secret));
                        });
}

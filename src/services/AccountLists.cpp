#include "AccountLists.h"

#include "CacheFiles.h"
#include "Id64.h"
#include "ReadOr.h"
#include "TSafeRegistry.h"

namespace {

const QString FacebookAccountsKey = QStringLiteral("Facebook\\Accounts");
const QString InstagramAccountsKey = QStringLiteral("Instagram\\Accounts");
const QString TwitterAccountsKey = QStringLiteral("Twitter\\Accounts");

}  // namespace

QString FacebookFriendsFile(const QString& facebookFolder, qint64 uid) {
    const QString id = QString::number(uid);
    return facebookFolder + id + QStringLiteral("/friends/") + id + QStringLiteral(".arr");
}

QString InstagramFollowsFile(const QString& instagramFolder, const QString& id) {
    return instagramFolder + id + QStringLiteral("/follows/") + id + QStringLiteral(".arr");
}

QString InstagramFollowedByFile(const QString& instagramFolder, const QString& id) {
    return instagramFolder + id + QStringLiteral("/followedBy/") + id + QStringLiteral(".arr");
}

std::optional<TFacebookAccounts> LoadFacebookAccounts(const QString& facebookFolder,
                                                      const TokenDecipher& decipher) {
    try {
        TFacebookAccounts accounts;
        TSafeRegistry list;
        if (!list.OpenKey(FacebookAccountsKey, false)) return accounts;
        for (const QString& name : list.GetKeyNames()) {
            const qint64 uid = Id64FromText(name);
            TSafeRegistry key;
            if (uid == 0 || !key.OpenKey(FacebookAccountsKey + QLatin1Char('\\') + name, false))
                continue;
            TFacebookAccount account;
            account.uid = uid;
            account.access_token = ReadOr(account.access_token, [&] {
                return decipher(key.RString(QStringLiteral("access_token")));
            });
            account.enabled = ReadOr(account.enabled,
                                     [&] { return key.RBool(QStringLiteral("enabled"), false); });
            account.name =
                ReadOr(account.name, [&] { return key.RString(QStringLiteral("name")); });
            account.friends_received = true;
            account.no_answer = false;
            LoadValue(FacebookFriendsFile(facebookFolder, uid), account.friends);
            accounts.append(account);
        }
        return accounts;
    } catch (const platform::StoreError&) {
        return std::nullopt;
    }
}

bool LoadInstagramAccounts(TInstagramAccounts& accounts, const QString& instagramFolder,
                           const TokenDecipher& decipher) {
    try {
        TSafeRegistry list;
        const QStringList names =
            list.OpenKey(InstagramAccountsKey, false) ? list.GetKeyNames() : QStringList();
        // An account removed from the store is not used any longer.
        accounts.removeIf([&](const TInstagramAccount& a) { return !names.contains(a.id); });
        for (const QString& name : names) {
            TSafeRegistry key;
            if (!key.OpenKey(InstagramAccountsKey + QLatin1Char('\\') + name, false)) continue;
            auto found = std::find_if(accounts.begin(), accounts.end(),
                                      [&](const TInstagramAccount& a) { return a.id == name; });
            if (found == accounts.end()) {
                accounts.append(TInstagramAccount{});
                found = accounts.end() - 1;
            }
            TInstagramAccount& account = *found;
            account.id = name;
            account.access_token = ReadOr(account.access_token, [&] {
                return decipher(key.RString(QStringLiteral("access_token")));
            });
            account.enabled = ReadOr(account.enabled,
                                     [&] { return key.RBool(QStringLiteral("enabled"), false); });
            account.full_name =
                ReadOr(account.full_name, [&] { return key.RString(QStringLiteral("full_name")); });
            account.username =
                ReadOr(account.username, [&] { return key.RString(QStringLiteral("username")); });
            account.profile_picture = ReadOr(account.profile_picture, [&] {
                return key.RString(QStringLiteral("profile_picture"));
            });
            LoadValue(InstagramFollowsFile(instagramFolder, name), account.follows);
            LoadValue(InstagramFollowedByFile(instagramFolder, name), account.followed_by);
        }
        return true;
    } catch (const platform::StoreError&) {
        return false;
    }
}

TTwitterAccounts LoadTwitterAccounts(const TokenDecipher& decipher) {
    TTwitterAccounts accounts;
    try {
        TSafeRegistry list;
        if (!list.OpenKey(TwitterAccountsKey, false)) return accounts;
        for (const QString& name : list.GetKeyNames()) {
            TSafeRegistry key;
            if (!key.OpenKey(TwitterAccountsKey + QLatin1Char('\\') + name, false)) continue;
            TTwitterAccount account;
            account.user_id = Id64FromText(name);
            account.oauth_token = decipher(key.RString(QStringLiteral("oauth_token")));
            account.oauth_token_secret =
                decipher(key.RString(QStringLiteral("oauth_token_secret")));
            account.enabled = key.RBool(QStringLiteral("enabled"), false);
            account.screen_name = key.RString(QStringLiteral("screen_name"));
            accounts.append(account);
        }
    } catch (const platform::StoreError&) {
        // the accounts read so far
    }
    return accounts;
}

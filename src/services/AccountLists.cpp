/*
 * Reads the signed-in Facebook, Instagram and Twitter accounts from the settings store through
 * TSafeRegistry, one subkey per account under a list key. Their tokens pass through the supplied
 * TokenDecipher, and friend and follow lists are filled from the account cache files with
 * LoadValue. AccountLists holds the three loaded lists and replaces or updates them on reload. Its
 * lookups copy the first account with a matching id, and follow actions change the Instagram list
 * in place, which SaveInstagramFollows writes back with SaveValue. Each loader catches
 * platform::StoreError and turns it into its own failure result.
 */
#include "AccountLists.h"

#include "CacheFiles.h"
#include "Id64.h"
#include "TSafeRegistry.h"

namespace {

const QString FacebookAccountsKey = QStringLiteral("Facebook\\Accounts");
const QString InstagramAccountsKey = QStringLiteral("Instagram\\Accounts");
const QString TwitterAccountsKey = QStringLiteral("Twitter\\Accounts");

}  // namespace

QString FacebookFriendsFile(const QString& facebookFolder, qint64 uid) {
    const QString id = QString::number(uid);
    // The folder must end with a separator, since nothing is inserted before the id: folder
    // "/data/fb/" and uid 42 give "/data/fb/42/friends/42.arr".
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
        // A missing list key means no accounts rather than a failure, so an empty list is
        // returned.
        if (!list.OpenKey(FacebookAccountsKey, false)) return accounts;
        for (const QString& name : list.GetKeyNames()) {
            // A subkey whose name gives 0 is skipped, the same as a subkey that cannot be opened.
            const qint64 uid = Id64FromText(name);
            TSafeRegistry key;
            if (uid == 0 || !key.OpenKey(FacebookAccountsKey + QLatin1Char('\\') + name, false))
                continue;
            TFacebookAccount account;
            account.uid = uid;
            account.access_token = decipher(key.StringOr(QStringLiteral("access_token")));
            account.enabled = key.BoolOr(QStringLiteral("enabled"), false);
            account.name = key.StringOr(QStringLiteral("name"));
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
            // Matching by id keeps an existing account's place, along with any field not read
            // below, such as refreshing.
            auto found = std::find_if(accounts.begin(), accounts.end(),
                                      [&](const TInstagramAccount& a) { return a.id == name; });
            if (found == accounts.end()) {
                // found is taken again after append, because appending can invalidate the earlier
                // iterator.
                accounts.append(TInstagramAccount{});
                found = accounts.end() - 1;
            }
            TInstagramAccount& account = *found;
            // This matters only for an appended account; a found one already carries this id.
            account.id = name;
            account.access_token = decipher(key.StringOr(QStringLiteral("access_token")));
            account.enabled = key.BoolOr(QStringLiteral("enabled"), false);
            account.full_name = key.StringOr(QStringLiteral("full_name"));
            account.username = key.StringOr(QStringLiteral("username"));
            account.profile_picture = key.StringOr(QStringLiteral("profile_picture"));
            LoadValue(InstagramFollowsFile(instagramFolder, name), account.follows);
            LoadValue(InstagramFollowedByFile(instagramFolder, name), account.followed_by);
        }
        return true;
    } catch (const platform::StoreError&) {
        // False tells ReloadInstagram that the store failed.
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
            // Unlike the Facebook loader, there is no zero check: every subkey that opens is kept,
            // with whatever id Id64FromText gives for its name.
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

AccountLists::AccountLists(const DataFolders& folders, TokenDecipher decipher)
    : m_facebookFolder(folders.facebook),
      m_instagramFolder(folders.instagram),
      m_decipher(std::move(decipher)) {}

bool AccountLists::ReloadFacebook() {
    auto accounts = LoadFacebookAccounts(m_facebookFolder, m_decipher);
    if (!accounts) return false;
    // The list is replaced only on success, so a failing store leaves m_facebook as it was.
    m_facebook = std::move(*accounts);
    return true;
}

TFacebookAccount* AccountLists::FacebookAccount(qint64 uid) {
    for (TFacebookAccount& account : m_facebook)
        if (account.uid == uid) return &account;
    return nullptr;
}

bool AccountLists::ReloadInstagram() {
    return LoadInstagramAccounts(m_instagram, m_instagramFolder, m_decipher);
}

void AccountLists::ReloadTwitter() {
    // Twitter always replaces its list, with the accounts read before any failure.
    m_twitter = LoadTwitterAccounts(m_decipher);
}

void AccountLists::Clear() {
    m_facebook.clear();
    m_instagram.clear();
    m_twitter.clear();
}

namespace {

template <class Accounts, class Matches>
bool FindFirst(const Accounts& accounts, typename Accounts::value_type& account, Matches matches) {
    const auto found = std::find_if(accounts.begin(), accounts.end(), matches);
    if (found == accounts.end()) return false;
    account = *found;
    return true;
}

}  // namespace

bool AccountLists::FindFacebookAccount(qint64 uid, TFacebookAccount& account) const {
    return FindFirst(m_facebook, account, [uid](auto& a) { return a.uid == uid; });
}

bool AccountLists::FindFacebookAccountByText(const QString& uid, TFacebookAccount& account) const {
    // The text goes through Id64FromText, the same conversion the Facebook loader applies to key
    // names, so both sides compare the same ids.
    return FindFacebookAccount(Id64FromText(uid), account);
}

bool AccountLists::FindInstagramAccount(const QString& id, TInstagramAccount& account) const {
    return FindFirst(m_instagram, account, [&id](auto& a) { return a.id == id; });
}

bool AccountLists::FindTwitterAccount(qint64 userId, TTwitterAccount& account) const {
    return FindFirst(m_twitter, account, [userId](auto& a) { return a.user_id == userId; });
}

bool AccountLists::InstagramFollows(const TInstagramAccount& account, const QString& userId) {
    // A linear scan of the follow list by user id.
    return std::any_of(account.follows.begin(), account.follows.end(),
                       [&userId](const TInstagramUserAndPhoto& f) { return f.user.id == userId; });
}

void AccountLists::ApplyInstagramFollow(const QString& accountId, const TInstagramUser& user,
                                        bool follow) {
    // Only the first account with that id is changed, because the loop returns after it; an
    // unknown id changes nothing.
    for (TInstagramAccount& account : m_instagram) {
        if (account.id != accountId) continue;
        const bool follows = InstagramFollows(account, user.id);
        if (follow && !follows)
            account.follows.append(TInstagramUserAndPhoto{user, {}});
        else if (!follow && follows)
            account.follows.removeIf(
                [&user](const TInstagramUserAndPhoto& f) { return f.user.id == user.id; });
        return;
    }
}

void AccountLists::SetInstagramRefreshing(const QString& accountId, bool refreshing) {
    // Unlike ApplyInstagramFollow, every account with that id is marked.
    for (TInstagramAccount& account : m_instagram)
        if (account.id == accountId) account.refreshing = refreshing;
}

void AccountLists::ReplaceInstagramFollows(const QString& accountId,
                                           const TInstagramUsersAndPhotos& follows) {
    for (TInstagramAccount& account : m_instagram)
        if (account.id == accountId) account.follows = follows;
}

void AccountLists::SaveInstagramFollows() const {
    // Every account's follow list is written, changed or not; followed_by lists are never written.
    for (const TInstagramAccount& account : m_instagram)
        SaveValue(InstagramFollowsFile(m_instagramFolder, account.id), account.follows);
}

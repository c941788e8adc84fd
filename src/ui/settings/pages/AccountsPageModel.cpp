/*
 * Builds the accounts tab's list from the store and deletes entries from it. Entries walks the
 * three services in a fixed order, opens each service's Accounts key and every subkey whose name
 * passes platform::IsKeyName, and turns each subkey into an AccountListEntry whose text depends on
 * the service. The translate and unusable callbacks given to the constructor supply the note added
 * to an unusable Facebook account. Remove deletes one account key on the same service path that
 * AccountsKey gives.
 */
#include "AccountsPageModel.h"

#include "SettingsDatabase.h"
#include "TSafeRegistry.h"

#include <algorithm>

namespace {

// Maps a service to its Accounts key. A value outside the three cases falls through the switch and
// yields an empty string.
QString AccountsKey(SignInService service) {
    switch (service) {
        case SignInService::Facebook:
            return QStringLiteral("Facebook\\Accounts");
        case SignInService::Instagram:
            return QStringLiteral("Instagram\\Accounts");
        case SignInService::Twitter:
            return QStringLiteral("Twitter\\Accounts");
    }
    return {};
}

}  // namespace

AccountsPageModel::AccountsPageModel(Translate translate, FacebookUnusable unusable)
    : m_translate(std::move(translate)), m_unusable(std::move(unusable)) {}

QList<AccountListEntry> AccountsPageModel::Entries() const {
    QList<AccountListEntry> entries;
    for (const SignInService service :
         {SignInService::Facebook, SignInService::Instagram, SignInService::Twitter}) {
        TSafeRegistry list;
        // A service with no Accounts key adds nothing, and the other services are still read.
        if (!list.OpenKey(AccountsKey(service), false)) continue;
        for (const QString& name : list.GetKeyNames()) {
            TSafeRegistry key;
            // A name that is not a key name is skipped before any path is built from it, as is a
            // subkey that fails to open.
            if (!platform::IsKeyName(name) ||
                !key.OpenKey(AccountsKey(service) + QLatin1Char('\\') + name, false))
                continue;
            QString text;
            switch (service) {
                case SignInService::Facebook:
                    text = QStringLiteral("Facebook - ") + key.StringOr(QStringLiteral("name"));
                    // The unusable callback may be empty, and then no Facebook entry gets the
                    // note. The subkey's name is what is passed as the uid.
                    if (m_unusable && m_unusable(name))
                        text += QLatin1Char(' ') +
                                m_translate(QStringLiteral("TFormSettings.InvalidFacebookAccount"));
                    break;
                case SignInService::Instagram: {
                    text =
                        QStringLiteral("Instagram - ") + key.StringOr(QStringLiteral("username"));
                    const QString fullName = key.StringOr(QStringLiteral("full_name"));
                    // For example, username "ann" with full_name "Ann B" gives "Instagram - ann
                    // (Ann B)", while an empty full_name leaves "Instagram - ann".
                    if (!fullName.isEmpty()) text += QStringLiteral(" (%1)").arg(fullName);
                    break;
                }
                case SignInService::Twitter:
                    text =
                        QStringLiteral("Twitter - ") + key.StringOr(QStringLiteral("screen_name"));
                    break;
            }
            entries.append({service, name, text});
        }
    }
    // The sort is stable with a locale-aware compare, so entries with equal text keep the service
    // order above and the key order within a service.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const AccountListEntry& a, const AccountListEntry& b) {
                         return a.text.localeAwareCompare(b.text) < 0;
                     });
    return entries;
}

bool AccountsPageModel::Remove(const AccountListEntry& entry) {
    // A key that is not a key name returns false before any path is built, leaving the store
    // untouched.
    if (!platform::IsKeyName(entry.key)) return false;
    return TSafeRegistry().DeleteKey(QLatin1Char('\\') + AccountsKey(entry.service) +
                                     QLatin1Char('\\') + entry.key);
}

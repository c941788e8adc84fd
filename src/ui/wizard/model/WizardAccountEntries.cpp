/*
 * Reads one service's accounts from the settings store, one subkey per account below the service's
 * Accounts key. It turns them into list entries sorted case-insensitively by the service's sort
 * value. Each entry keeps the subkey's name as its key, and its text starts with the sort value.
 */
#include "WizardAccountEntries.h"

#include "TSafeRegistry.h"

#include <algorithm>

namespace {

struct ServiceKeys {
    QString accounts;
    QString sortName;  // the value the list is sorted by and begins with
};

// Gives each service its Accounts key and the value name that both sorts the list and starts the
// text. An enum value outside the cases gives empty strings.
ServiceKeys KeysOf(SignInService service) {
    switch (service) {
        case SignInService::Facebook:
            return {QStringLiteral("Facebook\\Accounts"), QStringLiteral("name")};
        case SignInService::Instagram:
            return {QStringLiteral("Instagram\\Accounts"), QStringLiteral("username")};
        case SignInService::Twitter:
            return {QStringLiteral("Twitter\\Accounts"), QStringLiteral("screen_name")};
    }
    return {};
}

}  // namespace

QList<WizardAccountEntry> WizardAccountEntries(platform::SettingsDatabase& db,
                                               SignInService service) {
    const ServiceKeys keys = KeysOf(service);
    struct Sorted {
        QString sortBy;
        WizardAccountEntry entry;
    };
    QList<Sorted> found;
    try {
        TSafeRegistry list(db);
        // Opening without creating means a missing Accounts key yields an empty list and leaves
        // the store unchanged.
        if (!list.OpenKey(keys.accounts, false)) return {};
        for (const QString& name : list.GetKeyNames()) {
            TSafeRegistry account(db);
            // A name that fails IsKeyName, or a subkey that will not open, is skipped without
            // ending the read.
            if (!platform::IsKeyName(name) ||
                !account.OpenKey(keys.accounts + QLatin1Char('\\') + name, false))
                continue;
            const QString sortBy = account.StringOr(keys.sortName);
            QString text = sortBy;
            if (service == SignInService::Instagram) {
                const QString fullName = account.StringOr(QStringLiteral("full_name"));
                if (!fullName.isEmpty()) text += QStringLiteral(" (%1)").arg(fullName);
            }
            // The sort value is kept beside the entry because the Instagram text may have a full
            // name appended.
            found.append({sortBy, {name, text}});
        }
    } catch (const platform::StoreError&) {
        // A store error partway through discards the accounts already gathered.
        return {};
    }
    // A stable sort keeps accounts whose sort values differ only in case, or not at all, in store
    // order.
    std::stable_sort(found.begin(), found.end(), [](const Sorted& a, const Sorted& b) {
        return a.sortBy.compare(b.sortBy, Qt::CaseInsensitive) < 0;
    });
    QList<WizardAccountEntry> entries;
    for (const Sorted& account : found) entries.append(account.entry);
    return entries;
}

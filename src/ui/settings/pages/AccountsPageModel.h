#pragma once

#include "SignInPages.h"

#include <QList>
#include <QString>

#include <functional>

// One entry of the account list: the service, the account's key name and what the list shows.
struct AccountListEntry {
    SignInService service = SignInService::Facebook;
    QString key;
    QString text;
};

// The store behind the settings window's accounts tab. Main thread.
class AccountsPageModel {
public:
    using Translate = std::function<QString(const QString& key)>;
    // Whether the data module holds the Facebook account as unusable (its last check failed).
    using FacebookUnusable = std::function<bool(const QString& uid)>;

    AccountsPageModel(Translate translate, FacebookUnusable unusable);

    // "Facebook - name" (with the unusable note), "Instagram - username (full name)",
    // "Twitter - screen_name", sorted by text.
    QList<AccountListEntry> Entries() const;
    // Deletes the account's key; nothing else changes. Whether it existed.
    bool Remove(const AccountListEntry& entry);

private:
    Translate m_translate;
    FacebookUnusable m_unusable;
};

#pragma once

#include "FacebookRecords.h"
#include "InstagramRecords.h"
#include "TwitterRecords.h"

#include <QList>
#include <QString>

// The entries of an editor's account list, in the order the data module holds the accounts, and
// which of them a source's stored account id selects.

struct AccountEntry {
    QString text;  // what the list shows
    QString id;    // what the source stores
};

// Facebook by name, the 64-bit user id in decimal.
QList<AccountEntry> FacebookAccountEntries(const TFacebookAccounts& accounts);
// Instagram as username, then " (" + full name + ")" when the full name is not empty.
QList<AccountEntry> InstagramAccountEntries(const TInstagramAccounts& accounts);
// Twitter by screen name, the user id as an unsigned decimal number.
QList<AccountEntry> TwitterAccountEntries(const TTwitterAccounts& accounts);

// The entry whose id is the stored id, else the first; -1 when there are no entries.
int ChosenAccountIndex(const QList<AccountEntry>& entries, const QString& storedId);

/*
 * Turns each service's stored accounts into the entries of an account list, each pairing the shown
 * text with the id a source stores, and picks which entry a stored id selects. The builders keep
 * the accounts' order, so an index from ChosenAccountIndex fits a list built from the same
 * accounts.
 */
#include "AccountEntries.h"

QList<AccountEntry> FacebookAccountEntries(const TFacebookAccounts& accounts) {
    QList<AccountEntry> entries;
    for (const TFacebookAccount& account : accounts)
        entries.append({account.name, QString::number(account.uid)});
    return entries;
}

QList<AccountEntry> InstagramAccountEntries(const TInstagramAccounts& accounts) {
    QList<AccountEntry> entries;
    for (const TInstagramAccount& account : accounts) {
        QString text = account.username;
        if (!account.full_name.isEmpty())
            text += QStringLiteral(" (") + account.full_name + QLatin1Char(')');
        entries.append({text, account.id});
    }
    return entries;
}

QList<AccountEntry> TwitterAccountEntries(const TTwitterAccounts& accounts) {
    QList<AccountEntry> entries;
    for (const TTwitterAccount& account : accounts)
        entries.append({account.screen_name, QString::number(quint64(account.user_id))});
    return entries;
}

int ChosenAccountIndex(const QList<AccountEntry>& entries, const QString& storedId) {
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries[i].id == storedId) return int(i);
    // An id that no entry matches falls back to the first entry rather than to no choice.
    return entries.isEmpty() ? -1 : 0;
}

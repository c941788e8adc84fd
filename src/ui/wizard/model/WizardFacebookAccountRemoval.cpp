/*
 * Deletes each given Facebook account's key in turn; a false result or a store error makes the
 * overall result false without stopping the loop.
 */
#include "WizardFacebookAccountRemoval.h"

#include "TSafeRegistry.h"

bool DeleteWizardFacebookAccounts(platform::SettingsDatabase& db, const QList<qint64>& uids) {
    bool allDeleted = true;
    for (qint64 uid : uids) {
        TSafeRegistry registry(db);
        const QString path = QStringLiteral("Facebook\\Accounts\\") + QString::number(quint64(uid));
        try {
            if (!registry.DeleteKey(path)) allDeleted = false;
        } catch (const platform::StoreError&) {
            allDeleted = false;
        }
    }
    return allDeleted;
}

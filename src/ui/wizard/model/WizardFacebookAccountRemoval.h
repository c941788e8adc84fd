#pragma once

#include "SettingsDatabase.h"

#include <QList>

// Deletes the store keys Facebook\Accounts\<uid> (the id as unsigned decimal) of exactly these
// accounts, with everything below them, after the user agreed. False when one was gone or the
// store refused it; the others are still tried.
bool DeleteWizardFacebookAccounts(platform::SettingsDatabase& db, const QList<qint64>& uids);

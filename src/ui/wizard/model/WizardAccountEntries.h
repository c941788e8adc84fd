#pragma once

#include "SettingsDatabase.h"
#include "SignInPages.h"

#include <QList>
#include <QString>

// One account as a wizard page lists it: its key name below the service's Accounts key and the
// text the list shows.
struct WizardAccountEntry {
    QString key;
    QString text;
    bool operator==(const WizardAccountEntry&) const = default;
};

// The accounts the store holds for the service, as the wizard's pages list them: Facebook's by
// `name`, Instagram's by `username` (shown with " (full name)" when there is one), Twitter's by
// `screen_name`. Empty when the service has no Accounts key or the store fails.
QList<WizardAccountEntry> WizardAccountEntries(platform::SettingsDatabase& db,
                                               SignInService service);

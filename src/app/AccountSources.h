#pragma once

#include "SignInPages.h"
#include "TDataSourceList.h"

#include <QStringList>

// The keys of the loaded data sources that read the account: Facebook photos by their "uid",
// Instagram photos by their "id", Twitter tweets and trends by their "user_id".
QStringList SourcesOfAccount(const TDataSourceLists& entries, SignInService service,
                             const QString& accountId);

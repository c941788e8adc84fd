#pragma once

#include "DataModuleAccess.h"
#include "TDataSourceList.h"

// Where each type of source keeps its cache file. Facebook and Instagram photos live below
// their account's folder, so they need the account (its uid or id) from the source's settings.
QString SourceCacheFile(DataSourceType type, const QString& sourceKey, const QString& accountId,
                        const DataFolders& folders);

// Fills the entry's content from its cache file: the last known content, shown before the first
// refresh. Facebook and Instagram photos only when their account is known. A missing or broken
// file leaves the content empty.
void LoadSourceCache(TDataSourceList& entry, DataSourceType type, DataModuleAccess& dm);

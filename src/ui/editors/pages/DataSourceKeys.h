#pragma once

#include "DataSourceType.h"

#include <QList>
#include <QStringList>

// The key names of the data sources whose type is one of types, in the store's order; none when
// the store has no DataSources key. Keys that cannot be read are left out.
QStringList DataSourceKeysOfTypes(const QList<DataSourceType>& types);

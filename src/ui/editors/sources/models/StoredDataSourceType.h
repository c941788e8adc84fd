#pragma once

#include "DataSourceType.h"

#include <QString>

#include <optional>

// The type stored for the source name (a key name below DataSources); none when the name is not
// one key name, the source does not exist or its type is none of the known ones. Creates nothing.
std::optional<DataSourceType> StoredDataSourceType(const QString& name);

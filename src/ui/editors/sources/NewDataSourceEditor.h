#pragma once

#include "DataSourceType.h"

#include <QString>

#include <memory>

class QWidget;
class TDM;
class TFormSettingsDataSource;

// The editor window of a data source type on the source name (a key name below DataSources),
// not yet shown; none for a type that has no editor.
std::unique_ptr<TFormSettingsDataSource> NewDataSourceEditor(TDM& dm, DataSourceType type,
                                                             const QString& name, QWidget* parent);

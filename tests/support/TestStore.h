#pragma once

#include "DataSourceType.h"
#include "OutputMode.h"
#include "TSafeRegistry.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>

// Writes configurations into the current profile's settings store as the program's editors
// write them, for tests and benchmarks. Each step fails the running test when the store refuses.
namespace TestStore {

// Values by kind: int and bool become integers, text becomes text, double a time span in days.
using Values = QList<std::pair<QString, QVariant>>;

// Writes the values into the key, creating it; the key stays open for more.
TSafeRegistry Write(const QString& keyPath, const Values& values = {});
bool KeyExists(const QString& keyPath);

// A frame of an output with its Background key; enabled is left absent when not given.
void AddFrame(OutputMode mode, const QString& frame, std::optional<bool> enabled,
              const QStringList& subFrames = {});
// A subframe of a type, with its type key naming the source it draws from (when one is given).
void AddSubFrame(const QString& subFrame, bool enabled, int type, const QString& source = {});
// A data source of a type; its key stays open for more values.
TSafeRegistry AddDataSource(const QString& source, DataSourceType type, const Values& values = {});
// A data source of a type that an enabled desktop frame uses through an enabled subframe of the
// matching type.
TSafeRegistry AddSourceInUse(const QString& source, DataSourceType type);
// A folder of a computer photos source, appended to the source's directoriesOrder unless it is
// there already.
void AddPhotoFolder(const QString& source, const QString& folder, const QString& directory,
                    bool includeSubDirectories, bool enabled = true);

}  // namespace TestStore

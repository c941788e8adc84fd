#pragma once

#include "ProcessRunner.h"
#include "WallpaperResult.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

constexpr int WallpaperToolTimeoutMs = 10000;

// Runs one desktop tool for a setter: logs the command, adds it to result.done and, when the
// tool is missing, does not start, outlasts the time-out, crashes or exits with a status other
// than 0, puts the reason in result.error. The tool's standard output; none on failure.
std::optional<QByteArray> RunWallpaperTool(ProcessRunner& runner, const QString& program,
                                           const QStringList& arguments, WallpaperResult& result);

}  // namespace platform

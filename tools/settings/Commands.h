#pragma once

#include "CommandLine.h"
#include "SettingsDatabase.h"

// Carries out a parsed command (not Help) on the store; the exit status: ExitDone, or ExitFailure
// when the key or value is absent or the import file is bad (with a message on standard error).
// Store failures come out as platform::StoreError.
int RunCommand(const Command& command, platform::SettingsDatabase& db);

#pragma once

#include "DataModuleAccess.h"
#include "FetchWorker.h"
#include "TDataSourceList.h"

// Starts the refresh of a notes source: a worker runs the note program's export tool for the
// source's query (default "any:"), user name and password and hands the notes document over,
// keeping it in the source's cache file (handed over all the same when that cannot be written).
// Without a tool, or when the export fails, is too large or holds no notes, the refresh ends
// without results and the source keeps its notes.
void StartEvernoteFetch(TDataSourceList& entry, DataModuleAccess& dm,
                        const FetchHandOver& handOver);

#pragma once

#include "DataModuleAccess.h"
#include "TDataSourceList.h"

// The refresh of a computer photos source, run on the main thread when the source is due. At
// the entry's first refresh it opens the folders named by directoriesOrder and starts a watcher
// on each enabled folder that exists, reporting to dm.DirectoryChanged (so dm must outlive the
// entry). Then it scans the enabled folders that exist, orders their pictures (each folder's own
// order when orderByList, else by time when orderByDate, else at random), lists them newest
// first, saves the list as the source's cache file (also when empty), clears busy and sets the
// last check to dm.Now(). The entry's problem says when no enabled folder exists.
void RefreshComputerPhotos(TDataSourceList& entry, DataModuleAccess& dm);

// A folder watcher reported a change: sets the changed mark of the folder that owns it, in
// whichever entry. False when no folder owns it.
bool MarkPhotoFolderChanged(TDataSourceLists& entries, const platform::DirectoryWatcher* watcher);

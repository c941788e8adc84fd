#pragma once

#include <QString>

#include <functional>

namespace platform {

// Something the settings store had to do that the user must be told about. The store raises
// each kind at most once per settings file and process; a notice waits until a handler takes it.
struct StoreNotice {
    enum class What {
        MovedAside,     // the file was damaged: path is where it went, the store starts afresh
        InMemoryCopy,   // the file cannot be written: the program goes on with a copy in memory
        InMemoryEmpty,  // the file cannot be read either: the program goes on with empty settings
    };
    What what = What::MovedAside;
    QString path;
    QString reason;  // the store's own words, for InMemoryCopy and InMemoryEmpty
};

using StoreNoticeHandler = std::function<void(const StoreNotice&)>;

// Installs the one handler: it gets every notice that waited, then each new one, on the thread
// that raised it (any thread). An empty handler lets notices wait again; once this returns, the
// handler that was replaced is no longer running and will not be called again.
void SetStoreNoticeHandler(StoreNoticeHandler handler);
// Hands the notice to the handler, or keeps it; nothing when the same kind was raised for the
// same path before.
void RaiseStoreNotice(const StoreNotice& notice);
// Takes the waiting notices of damaged files moved aside: the path of the latest, or the empty
// text when none waits.
QString TakeMovedAsideNotice();

}  // namespace platform

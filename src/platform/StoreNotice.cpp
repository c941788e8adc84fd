#include "StoreNotice.h"

#include <QList>
#include <QMutex>
#include <QSet>

namespace platform {

namespace {

struct Notices {
    // Recursive: a handler may touch the store, which may raise a notice of its own.
    QRecursiveMutex mutex;
    StoreNoticeHandler handler;
    QList<StoreNotice> waiting;
    QSet<QString> raised;  // kind and path of every notice raised so far
};

Notices& SharedNotices() {
    static Notices instance;
    return instance;
}

}  // namespace

void SetStoreNoticeHandler(StoreNoticeHandler handler) {
    Notices& n = SharedNotices();
    QMutexLocker lock(&n.mutex);
    n.handler = std::move(handler);
    if (!n.handler) return;
    for (const StoreNotice& notice : std::exchange(n.waiting, {})) n.handler(notice);
}

void RaiseStoreNotice(const StoreNotice& notice) {
    Notices& n = SharedNotices();
    QMutexLocker lock(&n.mutex);
    const QString id = QString::number(int(notice.what)) + QLatin1Char(':') + notice.path;
    if (n.raised.contains(id)) return;
    n.raised.insert(id);
    if (n.handler)
        n.handler(notice);  // under the lock, so that a handler being replaced is never called
    else
        n.waiting.append(notice);
}

QString TakeMovedAsideNotice() {
    Notices& n = SharedNotices();
    QMutexLocker lock(&n.mutex);
    QString latest;
    n.waiting.removeIf([&latest](const StoreNotice& notice) {
        if (notice.what != StoreNotice::What::MovedAside) return false;
        latest = notice.path;
        return true;
    });
    return latest;
}

}  // namespace platform

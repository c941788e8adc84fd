#include "DirectoryWatcher.h"

#include "FolderTree.h"

#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <sys/inotify.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// IN_MODIFY also stands for a new modification time alone (utimensat without the access time).
// The kernel merges repeated events of a file while they wait, so a long copy stays cheap.
constexpr uint32_t ChangeEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY |
                                  IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;

// Reads per wake-up: a writer that never pauses must not keep the event loop here; what is left
// wakes the notifier again.
constexpr int MaxReadsPerWakeUp = 16;

}  // namespace

DirectoryWatcher::DirectoryWatcher(const QString& folder, bool withSubtree, QObject* parent)
    : QObject(parent), m_folder(folder), m_withSubtree(withSubtree) {}

DirectoryWatcher::~DirectoryWatcher() {
    delete m_notifier;  // before its descriptor closes
    if (m_inotify >= 0) ::close(m_inotify);
}

bool DirectoryWatcher::Start() {
    if (m_notifier) return true;
    m_inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_inotify < 0) {
        qWarning("Directory watcher: no inotify instance for %s (%s)", qPrintable(m_folder),
                 strerror(errno));
        return false;
    }
    WatchTree(m_folder);
    if (m_watchedFolders.isEmpty()) {
        ::close(m_inotify);
        m_inotify = -1;
        return false;
    }
    m_notifier = new QSocketNotifier(m_inotify, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &DirectoryWatcher::ReadEvents);
    return true;
}

DirectoryWatcher::Watch DirectoryWatcher::AddWatch(const QString& path, bool renameKnown) {
    // Without IN_DONT_FOLLOW a link is followed: the watch is on the folder it leads to.
    const int watch = inotify_add_watch(m_inotify, QFile::encodeName(path).constData(),
                                        ChangeEvents | IN_ONLYDIR);
    if (watch >= 0) {
        // The system gives a folder watched already (through another link, or before events
        // were lost) its descriptor again.
        const bool known = m_watchedFolders.contains(watch);
        if (!known || renameKnown) m_watchedFolders.insert(watch, path);
        return known ? Watch::Known : Watch::Added;
    }
    if (errno != ENOSPC && errno != ENOMEM) return Watch::Added;  // gone or unreadable: nothing
    if (!m_limitWarned) {
        qWarning(
            "Directory watcher: the system's limit of inotify watches is reached "
            "(fs.inotify.max_user_watches); some folders below %s are not watched",
            qPrintable(m_folder));
        m_limitWarned = true;
    }
    return Watch::LimitReached;
}

void DirectoryWatcher::WatchTree(const QString& top) {
    // From the folder itself every folder is looked at again, under the path the walk finds now:
    // after lost events new folders may hide below watched ones, and moved ones under new names.
    // A folder that came into the tree may lead to watched ones only through a link, and those
    // are watched with all below them already, under their own paths.
    const bool fromTheFolder = top == m_folder;
    VisitFolderTree(
        top, m_withSubtree,
        [&](const QString& folder) {
            switch (AddWatch(folder, fromTheFolder)) {
                case Watch::Added:
                    return FolderWalk::Enter;
                case Watch::Known:
                    return fromTheFolder ? FolderWalk::Enter : FolderWalk::Skip;
                case Watch::LimitReached:
                    break;
            }
            return FolderWalk::Stop;
        },
        m_folder);
}

void DirectoryWatcher::ForgetTree(const QString& top) {
    const QString inside = top + QLatin1Char('/');
    for (auto it = m_watchedFolders.begin(); it != m_watchedFolders.end();) {
        if (*it == top || it->startsWith(inside)) {
            inotify_rm_watch(m_inotify, it.key());
            it = m_watchedFolders.erase(it);
        } else {
            ++it;
        }
    }
}

void DirectoryWatcher::ReadEvents() {
    alignas(inotify_event) char buffer[16 * 1024];
    bool anyChange = false;
    for (int reads = 0; reads < MaxReadsPerWakeUp; ++reads) {
        const ssize_t got = ::read(m_inotify, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;  // drained
        for (const char* next = buffer; next < buffer + got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(next);
            next += sizeof(inotify_event) + event->len;
            if (event->mask & IN_Q_OVERFLOW) {
                // Events were lost, among them perhaps new folders: walk the tree again.
                if (m_withSubtree) WatchTree(m_folder);
                anyChange = true;
                continue;
            }
            if (event->mask & IN_IGNORED) {  // the watch ended; its folder's deletion came before
                m_watchedFolders.remove(event->wd);
                continue;
            }
            anyChange = true;
            if (!m_withSubtree || event->len == 0) continue;
            const auto parent = m_watchedFolders.constFind(event->wd);
            if (parent == m_watchedFolders.cend()) continue;
            const QString path = *parent + QLatin1Char('/') + QFile::decodeName(event->name);
            if (event->mask & (IN_CREATE | IN_MOVED_TO)) {
                // A link to a folder comes as a file; it is followed like a folder.
                if ((event->mask & IN_ISDIR) || QFileInfo(path).isDir()) WatchTree(path);
            } else if ((event->mask & IN_MOVED_FROM) && (event->mask & IN_ISDIR)) {
                ForgetTree(path);  // a move inside the tree comes back as IN_MOVED_TO
            }
        }
    }
    if (anyChange) emit changed();
}

}  // namespace platform

#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QSocketNotifier;

namespace platform {

// Tells when something below a folder changes: a file created, deleted, renamed, written or
// given a new time. With the subtree it watches every folder below as well, also folders made
// after the start, and follows symbolic links to folders as the folder walk does (each folder
// once, never round in a circle); a link removed from the tree leaves its folder watched until
// the watcher ends, which at worst reports a change that no longer matters. The folder itself
// may be a link. changed() comes on the watcher's thread, once for all that the system reported
// until then, so a burst of changes is one signal.
class DirectoryWatcher : public QObject {
    Q_OBJECT
public:
    DirectoryWatcher(const QString& folder, bool withSubtree, QObject* parent = nullptr);
    ~DirectoryWatcher() override;

    const QString& Folder() const { return m_folder; }
    bool WithSubtree() const { return m_withSubtree; }

    // Starts watching; true when already started. False when the folder itself cannot be
    // watched (missing, not readable, or no watch left in the system's limit): nothing is
    // reported then. When the limit runs out inside the tree, the folders beyond it go
    // unwatched while the others still report.
    bool Start();

signals:
    void changed();

private:
    enum class Watch { Added, Known, LimitReached };

    void ReadEvents();
    void WatchTree(const QString& top);
    // renameKnown: a folder watched already takes path as its path.
    Watch AddWatch(const QString& path, bool renameKnown);
    void ForgetTree(const QString& top);

    QString m_folder;
    bool m_withSubtree;
    int m_inotify = -1;
    QSocketNotifier* m_notifier = nullptr;
    QHash<int, QString> m_watchedFolders;  // watch descriptor -> folder path
    bool m_limitWarned = false;
};

}  // namespace platform

#pragma once

#include "DataFolders.h"

#include <QDateTime>
#include <QThread>

#include <functional>

// Prunes the picture caches once: deletes the pictures nobody has read for a while, in this
// order: Facebook (5 days), Instagram (1 day), RSS (5 days), Pinterest (5 days). Twitter pictures
// and every other folder are kept, and subfolders are not entered. A symbolic link in a picture
// folder, to a folder too, goes by the link's own last read, and removing it removes only the
// link. Meant to run at low priority (start(QThread::LowPriority)); it ends by itself and stops
// early on requestInterruption(), which it checks before each folder and each file.
class TCleanDirectoriesThread : public QThread {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    explicit TCleanDirectoriesThread(const DataFolders& folders,
                                     Clock now = &QDateTime::currentDateTime,
                                     QObject* parent = nullptr);

protected:
    void run() override;

private:
    void PruneFolder(const QString& folder, int days, const QDateTime& now);

    const DataFolders m_folders;
    const Clock m_now;
};

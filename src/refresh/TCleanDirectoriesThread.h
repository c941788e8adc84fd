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

    static constexpr int ScaledPhotoDays = 30;
    static constexpr qint64 ScaledPhotoMaxBytes = 256LL * 1024 * 1024;

    explicit TCleanDirectoriesThread(const DataFolders& folders,
                                     Clock now = &QDateTime::currentDateTime,
                                     QObject* parent = nullptr);

    // Before start: the folder of scaled photos is pruned too, after the picture caches: its
    // files unread for ScaledPhotoDays go, then the least recently read ones until the rest
    // hold at most maxBytes.
    void AlsoPruneScaledPhotos(const QString& folder, qint64 maxBytes = ScaledPhotoMaxBytes);

protected:
    void run() override;

private:
    void PruneFolder(const QString& folder, int days, const QDateTime& now);
    void PruneScaledPhotos(const QDateTime& now);

    const DataFolders m_folders;
    const Clock m_now;
    QString m_scaledPhotos;
    qint64 m_scaledPhotoMaxBytes = ScaledPhotoMaxBytes;
};

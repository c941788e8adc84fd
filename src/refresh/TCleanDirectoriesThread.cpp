#include "TCleanDirectoriesThread.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TCleanDirectoriesThread::TCleanDirectoriesThread(const DataFolders& folders, Clock now,
                                                 QObject* parent)
    : QThread(parent), m_folders(folders), m_now(std::move(now)) {}

void TCleanDirectoriesThread::run() {
    const QDateTime now = m_now();
    const std::pair<const QString&, int> foldersAndDays[] = {
        {m_folders.facebookImages, 5},
        {m_folders.instagramImages, 1},
        {m_folders.rssImages, 5},
        {m_folders.pinterestImages, 5},
    };
    for (const auto& [folder, days] : foldersAndDays) {
        if (isInterruptionRequested()) return;
        PruneFolder(folder, days, now);
    }
}

void TCleanDirectoriesThread::PruneFolder(const QString& folder, int days, const QDateTime& now) {
    // Days of the local calendar: across a change of summer time the line keeps its hour.
    const QDateTime oldest = now.toLocalTime().addDays(-days);
    const QFileInfoList files =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& file : files) {
        if (isInterruptionRequested()) return;
        // Most Linux mounts use relatime: a read moves the access time only when it is older
        // than the last change or more than a day old. So a picture shown all along may look up
        // to a day unread, and the one-day Instagram line can take it; the next fetch queues it
        // again. On noatime mounts pictures age from their download.
        if (file.lastRead() < oldest) QFile::remove(file.filePath());
    }
}

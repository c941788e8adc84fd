#include "TCleanDirectoriesThread.h"

#include "FolderEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <vector>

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
    if (!m_scaledPhotos.isEmpty()) PruneScaledPhotos(now);
}

void TCleanDirectoriesThread::AlsoPruneScaledPhotos(const QString& folder, qint64 maxBytes) {
    m_scaledPhotos = folder;
    m_scaledPhotoMaxBytes = maxBytes;
}

void TCleanDirectoriesThread::PruneScaledPhotos(const QDateTime& now) {
    // The old ones go by age as the pictures do.
    PruneFolder(m_scaledPhotos, ScaledPhotoDays, now);
    struct Kept {
        QString path;
        QDateTime lastRead;
        qint64 bytes;
    };
    std::vector<Kept> kept;
    qint64 total = 0;
    const QDir dir(m_scaledPhotos);
    const QStringList names =
        dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QString& name : names) {
        if (isInterruptionRequested()) return;
        const QString path = dir.filePath(name);
        const platform::FolderEntry entry = platform::LookAtEntry(path);
        if (entry.kind != platform::FolderEntry::Kind::Other) continue;
        kept.push_back({path, entry.lastRead, QFileInfo(path).size()});
        total += kept.back().bytes;
    }
    std::sort(kept.begin(), kept.end(),
              [](const Kept& a, const Kept& b) { return a.lastRead < b.lastRead; });
    for (const Kept& file : kept) {
        if (total <= m_scaledPhotoMaxBytes || isInterruptionRequested()) return;
        if (QFile::remove(file.path)) total -= file.bytes;
    }
}

void TCleanDirectoriesThread::PruneFolder(const QString& folder, int days, const QDateTime& now) {
    // Days of the local calendar: across a change of summer time the line keeps its hour.
    const QDateTime oldest = now.toLocalTime().addDays(-days);
    const QDir dir(folder);
    // Names only: telling a link to a folder from a file must not follow the link, which would
    // make it look just read.
    const QStringList names = dir.entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QString& name : names) {
        if (isInterruptionRequested()) return;
        const QString path = dir.filePath(name);
        // A link, to a folder as much as to a file, ages by its own last read and only the link
        // goes, never what it leads to. Real subfolders are neither entered nor removed.
        const platform::FolderEntry entry = platform::LookAtEntry(path);
        if (entry.kind == platform::FolderEntry::Kind::Folder ||
            entry.kind == platform::FolderEntry::Kind::Missing)
            continue;
        // Most Linux mounts use relatime: a read moves the access time only when it is older
        // than the last change or more than a day old. So a picture shown all along may look up
        // to a day unread, and the one-day Instagram line can take it; the next fetch queues it
        // again. On noatime mounts pictures age from their download.
        if (entry.lastRead < oldest) QFile::remove(path);
    }
}

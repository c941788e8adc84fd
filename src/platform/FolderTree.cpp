#include "FolderTree.h"

#include <QDir>
#include <QDirIterator>
#include <QSet>

#include <algorithm>
#include <deque>
#include <vector>

namespace platform {

namespace {

struct Folder {
    QString path;
    QString canonical;
};

bool Holds(const QString& folder, const QString& canonical) {
    return canonical == folder ||
           canonical.startsWith(folder.endsWith(QLatin1Char('/')) ? folder
                                                                  : folder + QLatin1Char('/'));
}

// The walk of both: visitFolder decides on each folder; visitFile, when set, gets the files of
// each folder visited, from the one listing that also finds its subfolders.
void Walk(const QString& top, bool withSubfolders, const QString& treeTop,
          const std::function<FolderWalk(const QString&)>& visitFolder,
          const std::function<void(const QFileInfo&)>* visitFile) {
    const QFileInfo topInfo(top);
    const QString topCanonical = topInfo.canonicalFilePath();
    if (topCanonical.isEmpty() || !topInfo.isDir()) return;
    const QString treeCanonical =
        treeTop.isEmpty() ? topCanonical : QFileInfo(treeTop).canonicalFilePath();
    if (topCanonical != treeCanonical && Holds(topCanonical, treeCanonical)) return;

    QSet<QString> visited;
    // Depth first through real folders; a link waits until no real folder is left, so that what
    // it leads to is visited under its own path when the tree holds that path too.
    std::vector<Folder> direct{{top, topCanonical}};
    std::deque<QString> links;
    while (!direct.empty() || !links.empty()) {
        Folder folder;
        if (!direct.empty()) {
            folder = std::move(direct.back());
            direct.pop_back();
        } else {
            folder.path = std::move(links.front());
            links.pop_front();
            folder.canonical = QFileInfo(folder.path).canonicalFilePath();
            if (folder.canonical.isEmpty() || Holds(folder.canonical, treeCanonical)) continue;
        }
        if (visited.contains(folder.canonical)) continue;
        visited.insert(folder.canonical);

        const FolderWalk next = visitFolder(folder.path);
        if (next == FolderWalk::Stop) return;
        const bool enter = withSubfolders && next == FolderWalk::Enter;
        if (!enter && !visitFile) continue;
        QFileInfoList below;
        // Only what is asked for: folders when entering, files when they are wanted.
        QDirIterator entries(folder.path, (enter ? QDir::Dirs : QDir::Filters()) |
                                              (visitFile ? QDir::Files : QDir::Filters()) |
                                              QDir::Hidden | QDir::NoDotAndDotDot);
        while (entries.hasNext()) {
            entries.next();
            const QFileInfo entry = entries.fileInfo();
            if (entry.isDir())
                below.append(entry);
            else
                (*visitFile)(entry);
        }
        std::sort(below.begin(), below.end(), [](const QFileInfo& a, const QFileInfo& b) {
            return a.fileName() < b.fileName();
        });
        // Links in the order found, so that a folder one link away comes before one two links
        // away; real folders pushed last to first, so that the first name comes off first.
        for (const QFileInfo& entry : below)
            if (entry.isSymLink()) links.push_back(entry.filePath());
        for (auto entry = below.crbegin(); entry != below.crend(); ++entry)
            if (!entry->isSymLink())
                direct.push_back(
                    {entry->filePath(), QDir(folder.canonical).filePath(entry->fileName())});
    }
}

}  // namespace

void VisitFolderTree(const QString& top, bool withSubfolders,
                     const std::function<FolderWalk(const QString& folder)>& visit,
                     const QString& treeTop) {
    Walk(top, withSubfolders, treeTop, visit, nullptr);
}

void VisitFilesInTree(const QString& top, bool withSubfolders,
                      const std::function<void(const QFileInfo& file)>& visit) {
    Walk(
        top, withSubfolders, {}, [](const QString&) { return FolderWalk::Enter; }, &visit);
}

}  // namespace platform

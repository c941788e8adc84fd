#include "FolderTree.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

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

}  // namespace

void VisitFolderTree(const QString& top, bool withSubfolders,
                     const std::function<FolderWalk(const QString& folder)>& visit,
                     const QString& treeTop) {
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

        const FolderWalk next = visit(folder.path);
        if (next == FolderWalk::Stop) return;
        if (next == FolderWalk::Skip || !withSubfolders) continue;
        const QFileInfoList below =
            QDir(folder.path)
                .entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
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

}  // namespace platform

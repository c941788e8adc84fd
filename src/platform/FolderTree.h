#pragma once

#include <QFileInfo>
#include <QString>

#include <functional>

namespace platform {

// What a walk of a folder tree does after visiting a folder.
enum class FolderWalk { Enter, Skip, Stop };

// The walk of a folder tree: top and, with withSubfolders, every folder below it, hidden ones
// included. Symbolic links to folders are followed: a linked folder belongs to the tree as much
// as a real one. Each folder is visited once, known by its canonical path, so a link back to a
// folder already seen or two links to one folder never visit it again and the walk always ends.
// A link to a folder that holds the tree's top is not followed: it would bring in everything
// around the tree, up to the whole disk for a link to "/". Folders reached without a link come
// first and siblings in name order, so a folder is visited under the same path every time, its
// own path where it has one, and paths start with top as given. A top that is no folder is not
// visited; a folder that cannot be listed has nothing in it.

// Visits the folders of the walk; visit says whether to enter a folder, to leave out what lies
// below it, or to end the walk. The tree's top is top, or treeTop for a walk that starts at a
// folder or link that just came into that tree (a top that holds treeTop but is not treeTop is
// then not visited).
void VisitFolderTree(const QString& top, bool withSubfolders,
                     const std::function<FolderWalk(const QString& folder)>& visit,
                     const QString& treeTop = {});

// Calls visit with every file of the walk's folders that is not a folder (a link to a file
// included), each folder listed once.
void VisitFilesInTree(const QString& top, bool withSubfolders,
                      const std::function<void(const QFileInfo& file)>& visit);

}  // namespace platform

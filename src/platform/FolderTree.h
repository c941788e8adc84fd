#pragma once

#include <QString>

#include <functional>

namespace platform {

// What a walk of a folder tree does after visiting a folder.
enum class FolderWalk { Enter, Skip, Stop };

// Visits top and, with withSubfolders, every folder below it, hidden ones included. Symbolic
// links to folders are followed: a linked folder belongs to the tree as much as a real one. Each
// folder is visited once, known by its canonical path, so a link back to a folder already seen
// or two links to one folder never visit it again and the walk always ends. A link to a folder
// that holds the tree's top is not followed: it would bring in everything around the tree, up to
// the whole disk for a link to "/". The tree's top is top, or treeTop for a walk that starts at a
// folder or link that just came into that tree (a top that holds treeTop but is not treeTop is
// then not visited).
// Folders reached without a link come first and siblings in name order, so a folder is visited
// under the same path every time, its own path where it has one. visit gets that path (starting
// with top as given) and says whether to enter the folder, to leave out what lies below it, or
// to end the walk. A top that is no folder is not visited; a folder that cannot be listed has
// nothing below it.
void VisitFolderTree(const QString& top, bool withSubfolders,
                     const std::function<FolderWalk(const QString& folder)>& visit,
                     const QString& treeTop = {});

}  // namespace platform

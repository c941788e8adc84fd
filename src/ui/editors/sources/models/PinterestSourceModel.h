#pragma once

#include "PinterestLookup.h"
#include "TSafeRegistry.h"

#include <QString>
#include <QStringList>

// The Pinterest boards editor's values: the list of pinner and board paths (pathsOrder) and the
// order of the pins (orderBy). No window.
class PinterestSourceModel {
public:
    enum class Order { List = 0, Date = 1, Random = 2 };

    // Opens (creating) DataSources\<name>; writes nothing.
    explicit PinterestSourceModel(const QString& name);

    QStringList Paths();
    // Appends the board path and then the pinner path, each when it is there and not listed yet,
    // writing the list after each; a path with a "," (which would split in the stored list) is
    // left out. The number of paths added.
    int AddPaths(const PinterestPaths& found);
    void RemovePath(int index);
    // Moves the path at from to the place to (the last place or beyond: the end) and writes the
    // list. Indexes outside the list change nothing.
    void MovePath(int from, int to);

    Order OrderBy();
    void WriteOrderBy(Order order);

    bool CanFetch() { return !Paths().isEmpty(); }

private:
    void WritePaths(const QStringList& paths);

    TSafeRegistry m_key;
};

/*
 * Keeps a Pinterest source's pinner and board paths in one comma-joined pathsOrder value, along
 * with the pin order. Each change reads the list from the store, edits it and writes it back
 * whole, so every change acts on what is stored and not on a copy held by the editor.
 */
#include "PinterestSourceModel.h"

#include "DataSourceModel.h"
#include "Encodings.h"

#include <algorithm>

PinterestSourceModel::PinterestSourceModel(const QString& name) {
    DataSourceModel::OpenSourceKey(m_key, name);
}

QStringList PinterestSourceModel::Paths() {
    return m_key.IsOpen() ? SplitCommaList(m_key.StringOr(QStringLiteral("pathsOrder")))
                          : QStringList();
}

void PinterestSourceModel::WritePaths(const QStringList& paths) {
    if (m_key.IsOpen()) m_key.WriteString(QStringLiteral("pathsOrder"), JoinCommaList(paths));
}

int PinterestSourceModel::AddPaths(const PinterestPaths& found) {
    int added = 0;
    for (const QString& path : {found.board, found.pinner}) {
        // The list is read inside the loop, so the pinner is checked against a list that already
        // holds the board just added; equal board and pinner paths add only one entry.
        QStringList paths = Paths();
        if (path.isEmpty() || path.contains(QLatin1Char(',')) || paths.contains(path)) continue;
        paths << path;
        WritePaths(paths);
        ++added;
    }
    return added;
}

void PinterestSourceModel::RemovePath(int index) {
    QStringList paths = Paths();
    // An index outside the stored list changes nothing.
    if (index < 0 || index >= paths.size()) return;
    paths.removeAt(index);
    WritePaths(paths);
}

void PinterestSourceModel::MovePath(int from, int to) {
    QStringList paths = Paths();
    if (from < 0 || from >= paths.size() || to < 0) return;
    // With 4 paths, MovePath(1, 10) moves the second path to index 3, the end.
    paths.move(from, std::min<int>(to, paths.size() - 1));
    WritePaths(paths);
}

PinterestSourceModel::Order PinterestSourceModel::OrderBy() {
    const int stored = m_key.IsOpen() ? m_key.IntegerOr(QStringLiteral("orderBy"), 0) : 0;
    switch (stored) {
        case int(Order::Date):
            return Order::Date;
        case int(Order::Random):
            return Order::Random;
        default:
            // List covers 0 and any unknown stored number.
            return Order::List;
    }
}

void PinterestSourceModel::WriteOrderBy(Order order) {
    if (m_key.IsOpen()) m_key.WriteInteger(QStringLiteral("orderBy"), int(order));
}

#pragma once

#include <QList>
#include <QRandomGenerator>

// The random order of the sources that offer one (computer photos, Pinterest boards): from the
// last index down to the second, the item at that index changes places with one drawn uniformly
// from those up to it, so that every order is equally likely. A list of one item stays as it is.
template <class T>
void ShuffleList(QList<T>& items, QRandomGenerator& random = *QRandomGenerator::global()) {
    for (qsizetype i = items.size() - 1; i > 0; --i)
        items.swapItemsAt(i, random.bounded(qint64(i + 1)));
}

#pragma once

#include <QList>
#include <QRandomGenerator>

#include <functional>
#include <optional>

// The choice of a data source's next item. Items carry a shown flag that stays in the source's
// shared list, so the turn order holds across frames, subframes and cycles.

// In turn: the first item, in list order, not yet shown and usable, which is then marked shown.
// When every usable item was shown, the round starts again: the first usable item is taken and
// marked, and the marks of every item after it are cleared. None when no item is usable.
template <class Item>
std::optional<qsizetype> TakeNextInTurn(QList<Item>& items,
                                        const std::function<bool(const Item&)>& usable) {
    for (qsizetype i = 0; i < items.size(); ++i)
        if (!items[i].shown && usable(items[i])) {
            items[i].shown = true;
            return i;
        }
    for (qsizetype i = 0; i < items.size(); ++i)
        if (usable(items[i])) {
            items[i].shown = true;
            for (qsizetype j = i + 1; j < items.size(); ++j) items[j].shown = false;
            return i;
        }
    return std::nullopt;
}

// At random: up to as many draws as there are items, the first usable one; no marks change.
template <class Item>
std::optional<qsizetype> TakeAtRandom(const QList<Item>& items,
                                      const std::function<bool(const Item&)>& usable,
                                      QRandomGenerator& random) {
    for (qsizetype draw = 0; draw < items.size(); ++draw) {
        const qsizetype i = qsizetype(random.bounded(qint64(items.size())));
        if (usable(items[i])) return i;
    }
    return std::nullopt;
}

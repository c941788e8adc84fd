/*
 * Builds the hand-out order as sorted indices; the stable sort keeps equal keys in their layout
 * order.
 */
#include "HandOutOrder.h"

#include <algorithm>
#include <numeric>

QList<int> HandOutOrder(const QList<TImageLayout>& layouts, bool effects) {
    QList<int> order(layouts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&layouts, effects](int a, int b) {
        const TImageLayout& first = layouts[a];
        const TImageLayout& second = layouts[b];
        // Without effects, a 900-byte file goes before a 300-byte one whatever their ranks.
        if (!effects && first.photoBytes != second.photoBytes)
            return first.photoBytes > second.photoBytes;
        return first.rank < second.rank;
    });
    return order;
}

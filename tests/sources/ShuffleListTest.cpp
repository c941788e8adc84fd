#include "ShuffleList.h"

#include "QtPrinters.h"

#include <QHash>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

QStringList Sorted(QStringList lines) {
    lines.sort();
    return lines;
}

TEST(ShuffleList, KeepsEveryLineExactlyOnce) {
    QRandomGenerator random(20240501);
    const QStringList cases[] = {
        {},
        {"only"},
        {"a", "b", "c", "d", "e", "f", "g"},
        {"same", "same", "other", "same"},
    };
    for (const QStringList& lines : cases) {
        SCOPED_TRACE(qPrintable(lines.join(QLatin1Char(','))));
        for (int run = 0; run < 50; ++run) {
            QStringList shuffled = lines;
            ShuffleList(shuffled, random);
            ASSERT_EQ(Sorted(shuffled), Sorted(lines));
        }
    }
}

// A mix that can reach only some orders, or favours some, shows the same pictures first again
// and again: over many runs every order of four lines comes up about equally often.
TEST(ShuffleList, EveryOrderIsEquallyLikely) {
    QRandomGenerator random(42);
    const QStringList lines = {"a", "b", "c", "d"};
    constexpr int Orders = 24;
    constexpr int Runs = Orders * 1000;
    QHash<QStringList, int> seen;
    for (int run = 0; run < Runs; ++run) {
        QStringList shuffled = lines;
        ShuffleList(shuffled, random);
        ++seen[shuffled];
    }
    EXPECT_EQ(seen.size(), Orders);
    for (auto order = seen.cbegin(); order != seen.cend(); ++order) {
        SCOPED_TRACE(qPrintable(order.key().join(QLatin1Char(','))));
        // 1000 expected; 200 is more than six standard deviations.
        EXPECT_NEAR(order.value(), Runs / Orders, 200);
    }
}

}  // namespace

#include "HandOutOrder.h"

#include <gtest/gtest.h>

TEST(HandOutOrder, EffectsGoByRankAndAWallpaperGivesOutTheLargestPhotosFirst) {
    // {rank, photo bytes}: a card (no photo), two photos of one size, a large and a small one.
    const QList<std::pair<int, qint64>> shapes = {
        {2, 0}, {4, 3'000'000}, {0, 3'000'000}, {3, 5'200'000}, {1, 40'000}};
    QList<TImageLayout> layouts;
    for (const auto& [rank, bytes] : shapes) {
        TImageLayout layout;
        layout.rank = rank;
        layout.photoBytes = bytes;
        layouts.append(layout);
    }
    const struct {
        bool effects;
        QList<int> order;
    } cases[] = {
        {true, {2, 4, 0, 3, 1}},
        {false, {3, 2, 1, 4, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.effects ? "with effects" : "a wallpaper");
        EXPECT_EQ(HandOutOrder(layouts, c.effects), c.order);
    }
}

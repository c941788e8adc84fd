/*
 * Checks LimitedSize against a table. A limit of 0 or below, or one that the deciding side already
 * meets, leaves the size as it is. Otherwise the deciding side, the longer one for Fit and the
 * shorter one for Cover, becomes the limit. The other side is scaled, rounded half to even, and
 * kept at least 1 pixel; a size with a zero side stays unchanged.
 */
#include "QtPrinters.h"
#include "imageops/LimitedSize.h"

#include <gtest/gtest.h>

namespace {

struct LimitCase {
    QSize size;
    SizeLimit limit;
    QSize expected;
};

TEST(LimitedSize, BringsTheDecidingSideDownAndRoundsTheOtherHalfToEven) {
    constexpr SizeLimitMode Fit = SizeLimitMode::Fit;
    constexpr SizeLimitMode Cover = SizeLimitMode::Cover;
    // Example: Cover 200 on 600x800 makes the shorter width 200, and the height becomes 800 * 200
    // / 600 = 266.67, rounded to 267.
    const LimitCase cases[] = {
        {{800, 600}, {0, Fit}, {800, 600}},
        {{800, 600}, {-5, Cover}, {800, 600}},
        {{800, 600}, {800, Fit}, {800, 600}},
        {{800, 600}, {1000, Fit}, {800, 600}},
        {{800, 600}, {400, Fit}, {400, 300}},
        {{600, 800}, {400, Fit}, {300, 400}},
        {{800, 600}, {250, Fit}, {250, 188}},  // 187.5 goes to the even 188
        {{1000, 500}, {5, Fit}, {5, 2}},       // 2.5 goes to the even 2
        {{1000, 500}, {3, Fit}, {3, 2}},       // 1.5 goes to the even 2
        {{800, 600}, {600, Cover}, {800, 600}},
        {{800, 600}, {700, Cover}, {800, 600}},
        {{800, 600}, {300, Cover}, {400, 300}},
        {{600, 800}, {200, Cover}, {200, 267}},
        {{500, 500}, {100, Cover}, {100, 100}},
        {{10000, 10}, {100, Fit}, {100, 1}},  // never 0 pixels
        {{10, 10000}, {5, Cover}, {5, 5000}},
        {{0, 600}, {100, Fit}, {0, 600}},
    };
    for (const LimitCase& c : cases) {
        // Names the input and limit so that a failing row can be told from the others.
        SCOPED_TRACE(testing::Message()
                     << testing::PrintToString(c.size) << " limit " << c.limit.side
                     << (c.limit.mode == Fit ? " fit" : " cover"));
        EXPECT_EQ(LimitedSize(c.size, c.limit), c.expected);
    }
}

}  // namespace

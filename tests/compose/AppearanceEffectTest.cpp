// The appearance of a rendered picture: its plan, and the steps it is shown in.
#include "AppearanceEffect.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

QImage Rendered() {
    QImage image(100, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(qRgba(200, 100, 50, 255));
    return image;
}

std::vector<QImage> Steps(const AppearancePlan& plan, std::chrono::milliseconds interval = {}) {
    std::vector<QImage> steps;
    const std::atomic<bool> stop{false};
    RunAppearance(
        Rendered(), plan, stop, [&](const QImage& step) { steps.push_back(step); }, interval);
    return steps;
}

}  // namespace

TEST(AppearanceEffect, PlansStartAndStepByKindAndOpacity) {
    struct Case {
        LayoutKind kind;
        int opacity, level, step;
    } const cases[] = {
        {LayoutKind::Photo, 255, 0, 38},    {LayoutKind::Photo, 128, 127, 19},
        {LayoutKind::Photo, 5, 250, 1},     {LayoutKind::Photo, 0, 255, 1},
        {LayoutKind::TweetCard, 10, 0, 38}, {LayoutKind::RssPicture, 255, 0, 38},
    };
    for (const Case& c : cases) {
        const AppearancePlan plan = PlanAppearance(c.kind, c.opacity, true, false);
        EXPECT_EQ(plan.level, c.level) << int(c.kind) << " " << c.opacity;
        EXPECT_EQ(plan.levelStep, c.step) << int(c.kind) << " " << c.opacity;
    }
}

TEST(AppearanceEffect, StepsFadeAndGrowUntilThePictureItself) {
    struct Case {
        const char* what;
        bool fade, zoom;
        size_t steps;
    } const cases[] = {
        {"fade: 0 + 38 a step reaches 255 in seven", true, false, 7},
        {"zoom: 15 % a step reaches 100 % in seven", false, true, 7},
        {"both", true, true, 7},
        {"neither: shown at once", false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<QImage> steps =
            Steps(PlanAppearance(LayoutKind::Photo, 255, c.fade, c.zoom));
        ASSERT_EQ(steps.size(), c.steps);
        EXPECT_EQ(steps.back(), Rendered()) << "the last step is the picture itself";
        if (c.steps == 1) continue;
        // The first step: 15 % of the size when growing, alpha 38 when fading.
        const QImage& first = steps.front();
        EXPECT_EQ(first.size(), c.zoom ? QSize(15, 9) : QSize(100, 60));
        EXPECT_EQ(qAlpha(first.pixel(0, 0)), c.fade ? 38 : 255);
        for (size_t i = 1; i < steps.size(); ++i) {
            EXPECT_GE(steps[i].width(), steps[i - 1].width());
            EXPECT_GE(qAlpha(steps[i].pixel(0, 0)), qAlpha(steps[i - 1].pixel(0, 0)));
        }
    }
}

TEST(AppearanceEffect, StepsAreAtLeastTheIntervalApartAndStopEndsThem) {
    QElapsedTimer took;
    took.start();
    EXPECT_EQ(
        Steps(PlanAppearance(LayoutKind::Photo, 255, true, true), std::chrono::milliseconds(20))
            .size(),
        7u);
    EXPECT_GE(took.elapsed(), 7 * 20);

    const std::atomic<bool> stop{true};
    int shown = 0;
    RunAppearance(Rendered(), PlanAppearance(LayoutKind::Photo, 255, true, true), stop,
                  [&](const QImage&) { ++shown; });
    EXPECT_EQ(shown, 0);
}

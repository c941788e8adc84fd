/*
 * Plans and plays the step-by-step appearance of a rendered picture: PlanAppearance picks the
 * start level and increment, and RunAppearance steps toward full opacity and full size.
 */
#include "AppearanceEffect.h"

#include "Opacity.h"
#include "ResizeNearest.h"

#include <algorithm>
#include <thread>

namespace {

constexpr int ZoomStep = 15;  // percent

}  // namespace

AppearancePlan PlanAppearance(LayoutKind kind, int opacity, bool fade, bool zoom) {
    AppearancePlan plan{fade, zoom, 0, 255 * ZoomStep / 100};
    if (kind == LayoutKind::Photo) {
        opacity = std::clamp(opacity, 0, 255);
        plan.level = 255 - opacity;
        plan.levelStep = opacity * ZoomStep / 100;
    }
    // Opacity 0 would give step 0, and a fade that never arrives.
    plan.levelStep = std::max(plan.levelStep, 1);
    return plan;
}

void RunAppearance(const QImage& rendered, AppearancePlan plan, const std::atomic<bool>& stop,
                   const std::function<void(const QImage& step)>& show,
                   std::chrono::milliseconds interval) {
    int level = plan.level;
    int zoom = 0;
    while (!stop.load()) {
        const auto began = std::chrono::steady_clock::now();
        // Photo at opacity 200: the level starts at 55 with step 30. After seven steps both the
        // level (265 capped to 255) and the zoom (105 capped to 100) arrive.
        level = std::min(255, level + plan.levelStep);
        zoom = std::min(100, zoom + ZoomStep);
        const bool faded = !plan.fade || level == 255;
        const bool grown = !plan.zoom || zoom == 100;
        QImage step = rendered;
        if (plan.zoom && zoom < 100) {
            const QSize size(rendered.width() * zoom / 100, rendered.height() * zoom / 100);
            // A zoom too small for one pixel gives a null image, which is not shown.
            step = size.isEmpty() ? QImage() : ResizeNearest(step, {size});
        }
        if (plan.fade && level < 255 && !step.isNull()) step = Opacity(step, {level});
        // Stop is checked again after the wait, so no step is shown once stop was set.
        std::this_thread::sleep_until(began + interval);
        if (stop.load()) return;
        if (!step.isNull()) show(step);
        if (faded && grown) return;
    }
}

#pragma once

#include "FrameLayouts.h"

#include <QImage>

#include <atomic>
#include <chrono>
#include <functional>

// How a rendered picture comes into view: fading in from transparent, growing from small, both
// or neither (then it shows at once).
struct AppearancePlan {
    bool fade = false;
    bool zoom = false;
    int level = 0;       // opacity level of the first step, before its increment
    int levelStep = 38;  // added each step, up to 255
};

// The plan of one picture: fade and zoom as drawn; a photo starts at 255 - opacity and steps by
// opacity × 15 / 100 (the picture is already as transparent as its opacity says), a card or
// text block starts at 0 and steps by 38; a step is at least 1.
AppearancePlan PlanAppearance(LayoutKind kind, int opacity, bool fade, bool zoom);

// Runs the steps on the calling thread, at least interval apart: each adds the level step (up to
// 255) and 15 % of zoom (up to 100 %), shows the rendered picture shrunk to the zoom by the
// nearest-neighbour resize and faded to the level, and ends when both have arrived. The last
// step shows the rendered picture itself. Stops early when stop is set.
void RunAppearance(const QImage& rendered, AppearancePlan plan, const std::atomic<bool>& stop,
                   const std::function<void(const QImage& step)>& show,
                   std::chrono::milliseconds interval = std::chrono::milliseconds(40));

/*
 * Places windows from a list of monitor rectangles, here with the first one at the origin as the
 * primary. Each window goes onto the monitor under the mouse, 30 pixels right and down from the
 * previous window on that monitor. It is centred along any axis it would overrun, and centred on
 * the primary when the mouse is on no monitor.
 */
#include "CascadePlacement.h"

#include <gtest/gtest.h>

// Two monitors, the second left of the primary; windows opened one after another.
TEST(CascadePlacement, EachMonitorCascadesItsOwnWindowsAndStartsAgainAtItsEdges) {
    // The second monitor spans x from -1280 to 0, so its cascade starts at -1280 + 10.
    CascadePlacement cascade({{0, 0, 1920, 1080}, {-1280, 0, 1280, 1024}});
    struct Step {
        const char* what;
        QSize window;
        QPoint mouse;
        QPoint place;
    } const steps[] = {
        {"the first on the primary", {400, 300}, {500, 500}, {10, 40}},
        {"the next one 30 further", {400, 300}, {100, 900}, {40, 70}},
        {"the left monitor has its own cascade", {400, 300}, {-600, 100}, {-1280 + 10, 40}},
        {"too wide for the rest of the monitor: centred across",
         {1900, 300},
         {5, 5},
         {(1920 - 1900) / 2, 100}},
        {"too tall: centred down", {400, 1000}, {5, 5}, {40, (1080 - 1000) / 2}},
        {"no monitor under the mouse: centred on the primary",
         {400, 300},
         {5000, 5000},
         {960 - 200, 540 - 150}},
    };
    // All steps share one placer, so each expected place depends on the windows placed before it.
    for (const Step& s : steps) EXPECT_EQ(cascade.Place(s.window, s.mouse), s.place) << s.what;
}

// The mouse watch of the normal run mode: which moves show the desktop's controls, and when they
// hide again.
#include "InputWatch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(InputWatch, RealMovesOverTheDesktopInViewShowItsControlsUntilTheMouseRests) {
    bool onScreen = true;
    bool shown = false;
    InputWatch watch(RunMode::Normal, {[&] { return onScreen; }, [&] { return shown; }});
    QSignalSpy show(&watch, &InputWatch::showControls);
    QSignalSpy hide(&watch, &InputWatch::hideControls);
    QObject::connect(&watch, &InputWatch::showControls, [&] { shown = true; });
    QObject::connect(&watch, &InputWatch::hideControls, [&] { shown = false; });

    struct Step {
        const char* what;
        QPoint to;
        bool onScreen;
        int shows;  // the count so far
    } const steps[] = {
        {"the first move only records", {100, 100}, true, 0},
        {"one pixel is no move", {101, 101}, true, 0},
        {"far but level is no move", {900, 101}, true, 0},
        {"out of view nothing counts", {300, 300}, false, 0},
        {"two pixels on both axes from the last counted place", {102, 102}, true, 1},
        {"shown already: no second show", {200, 200}, true, 1},
    };
    for (const Step& s : steps) {
        onScreen = s.onScreen;
        watch.MouseMovedTo(s.to);
        EXPECT_EQ(show.size(), s.shows) << s.what;
    }
    watch.KeyPressed();  // keys mean nothing here
    EXPECT_TRUE(shown);
    QElapsedTimer waited;
    waited.start();
    while (hide.isEmpty() && waited.elapsed() < 5000) QCoreApplication::processEvents();
    EXPECT_EQ(hide.size(), 1);
    // A coarse timer may fire up to 5 % early.
    EXPECT_GE(waited.elapsed(), InputWatch::HideControlsMs * 9 / 10) << "2.5 s after the last move";
    EXPECT_FALSE(shown);
}

// Another program's window on a real X server (Xvfb): where it stands and how large it is.
#include "ForeignWindowGeometry.h"

#include "ScopedEnvironment.h"
#include "X11TestWindow.h"
#include "XvfbServer.h"

#include <gtest/gtest.h>

TEST(ForeignWindowGeometry, ReadsTheWindowsPlaceAndSizeAndNoneWithoutTheWindow) {
    if (!XvfbServer::Installed())
        GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
    // The screen is 3200 wide, so a window at x 1280 that is 1920 wide ends exactly at 3200. Its
    // bottom at 40 + 1000 = 1040 also stays within the 1080 height.
    XvfbServer server({3200, 1080});
    ASSERT_FALSE(server.Display().isEmpty());
    const QRect place(1280, 40, 1920, 1000);
    X11TestWindow window(server.Display(), place);
    ASSERT_NE(window.Id(), 0u);
    // DISPLAY points at the Xvfb server only while this object lives. The lookups below depend on
    // it.
    const ScopedEnvironment display("DISPLAY", server.Display().toLocal8Bit());

    EXPECT_EQ(platform::ForeignWindowGeometry(window.Id()), place);
    EXPECT_EQ(platform::ForeignWindowGeometry(window.Id() + 1000), std::nullopt)
        << "no such window";
    EXPECT_EQ(platform::ForeignWindowGeometry(0), std::nullopt);
    // With DISPLAY unset, even the real window id yields nullopt.
    const ScopedEnvironment noDisplay("DISPLAY", std::nullopt);
    EXPECT_EQ(platform::ForeignWindowGeometry(window.Id()), std::nullopt) << "no X display";
}

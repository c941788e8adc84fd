#include "session/SessionPlatform.h"

#include <gtest/gtest.h>

using platform::QtPlatformFor;
using platform::SessionEnvironment;

// The session's display server decides; GNOME is no exception, and a display that is not there
// is never chosen.
TEST(SessionPlatform, TheSessionsDisplayServerDecides) {
    const struct {
        const char* sessionType;
        bool waylandDisplay;
        bool x11Display;
        const char* platform;
    } cases[] = {
        {"wayland", true, true, "wayland;xcb"},  // XWayland runs beside it
        {"wayland", true, false, "wayland"},
        {"Wayland", true, false, "wayland"},
        {"wayland", false, true, "xcb"},  // a Wayland session whose display is not reachable here
        {"x11", true, true, "xcb"},       // a nested Wayland compositor in an X11 session
        {"x11", false, true, "xcb"},
        {"x11", true, false, "wayland"},
        {"", true, false, "wayland"},
        {"", false, true, "xcb"},
        {"tty", false, false, ""},
        {"", false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.sessionType << " " << c.waylandDisplay << " " << c.x11Display);
        EXPECT_EQ(QtPlatformFor(SessionEnvironment{c.sessionType, c.waylandDisplay, c.x11Display}),
                  QByteArray(c.platform));
    }
}

/*
 * Checks which wallpaper desktop a session maps to and which setter that desktop yields, and that
 * the setter for no desktop does nothing. Each case builds a DesktopSession from the
 * current-desktop string and the two display flags. It passes that session to
 * ChooseWallpaperDesktop, hands the result to CreateWallpaperSetter with a recording process
 * runner, and compares the setter's Name.
 */
#include "wallpaper/WallpaperSetterChoice.h"

#include "RecordingProcessRunner.h"

#include <gtest/gtest.h>

using platform::ChooseWallpaperDesktop;
using platform::CreateWallpaperSetter;
using platform::DesktopSession;
using platform::WallpaperDesktop;

// The cases show that the desktop string is a colon-separated list in which unknown entries are
// passed over, so ubuntu:GNOME gives Gnome and Pantheon:sway gives Sway. Surrounding spaces and
// letter case are ignored, as " xfce " shows, and a name that only contains a known one, such as
// GNOMEish, does not count.
TEST(WallpaperSetterChoice, TheFirstKnownDesktopNamedDecides) {
    struct Case {
        const char* currentDesktop;
        bool wayland;
        bool x11Display;
        WallpaperDesktop chosen;
        const char* setterName;
    };
    // With no known name, X11Root is chosen only when there is an X11 display and no Wayland
    // session. Hyprland with both flags set gives None, and so does any session without an X11
    // display.
    const Case cases[] = {
        {"GNOME", false, true, WallpaperDesktop::Gnome, "GNOME"},
        {"ubuntu:GNOME", true, false, WallpaperDesktop::Gnome, "GNOME"},
        {"Budgie:GNOME", false, true, WallpaperDesktop::Gnome, "GNOME"},
        {"Unity", false, true, WallpaperDesktop::Gnome, "GNOME"},
        {"gnome-flashback:GNOME", false, true, WallpaperDesktop::Gnome, "GNOME"},
        {"X-Cinnamon", false, true, WallpaperDesktop::Cinnamon, "Cinnamon"},
        {"MATE", false, true, WallpaperDesktop::Mate, "MATE"},
        {"KDE", true, false, WallpaperDesktop::Kde, "KDE Plasma"},
        {"plasma", false, true, WallpaperDesktop::Kde, "KDE Plasma"},
        {"XFCE", false, true, WallpaperDesktop::Xfce, "XFCE"},
        {"LXQt", false, true, WallpaperDesktop::Lxqt, "LXQt"},
        {"LXDE", false, true, WallpaperDesktop::Lxde, "LXDE"},
        {"sway", true, false, WallpaperDesktop::Sway, "sway"},
        {"Pantheon:sway", true, false, WallpaperDesktop::Sway, "sway"},
        {" xfce ", false, true, WallpaperDesktop::Xfce, "XFCE"},
        // No known desktop: the X11 root window where there is an X11 display of its own.
        {"", false, true, WallpaperDesktop::X11Root, "X11 root window"},
        {"i3", false, true, WallpaperDesktop::X11Root, "X11 root window"},
        {"GNOMEish", false, true, WallpaperDesktop::X11Root, "X11 root window"},
        {"Hyprland", true, true, WallpaperDesktop::None, "none"},
        {"", true, false, WallpaperDesktop::None, "none"},
        {"", false, false, WallpaperDesktop::None, "none"},
    };
    for (const Case& c : cases) {
        // Every case runs inside one test, so the trace names the failing session in the output,
        // for example "sway wayland".
        SCOPED_TRACE(std::string(c.currentDesktop) + (c.wayland ? " wayland" : "") +
                     (c.x11Display ? " x11" : ""));
        const WallpaperDesktop chosen =
            ChooseWallpaperDesktop(DesktopSession{c.currentDesktop, c.wayland, c.x11Display});
        EXPECT_EQ(chosen, c.chosen);
        // Each case gets a fresh recording runner, and only the setter's Name is compared; nothing
        // is applied here.
        EXPECT_EQ(CreateWallpaperSetter(chosen, std::make_shared<RecordingProcessRunner>())->Name(),
                  c.setterName);
    }
}

// For None, both Apply and Clear must fail, Apply must state its reason, and no process may start,
// which the runner's empty command list proves.
TEST(WallpaperSetterChoice, WithoutASetterNothingIsRunAndTheReasonIsGiven) {
    auto runner = std::make_shared<RecordingProcessRunner>();
    const auto setter = CreateWallpaperSetter(WallpaperDesktop::None, runner);
    const platform::WallpaperResult applied = setter->Apply({"/nowhere/background.bmp", {}, {}});
    EXPECT_FALSE(applied.Succeeded());
    EXPECT_TRUE(applied.error.contains("no wallpaper setter applies"));
    EXPECT_FALSE(setter->Clear().Succeeded());
    EXPECT_TRUE(runner->commands.isEmpty());
}

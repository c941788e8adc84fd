/*
 * Picks and builds the wallpaper setter for the running session: CurrentDesktopSession reads the
 * environment, ChooseWallpaperDesktop turns it into a WallpaperDesktop, and CreateWallpaperSetter
 * builds the matching setter around a ProcessRunner. The no-argument CreateWallpaperSetter chains
 * the three with a SystemProcessRunner and logs what was picked.
 */
#include "WallpaperSetterChoice.h"

#include "GsettingsWallpaperSetter.h"
#include "KdeWallpaperSetter.h"
#include "NoWallpaperSetter.h"
#include "PcmanfmWallpaperSetter.h"
#include "SwayWallpaperSetter.h"
#include "SystemProcessRunner.h"
#include "WallpaperLog.h"
#include "X11RootWallpaperSetter.h"
#include "XfceWallpaperSetter.h"

#include <QHash>

namespace platform {

namespace {

WallpaperDesktop KnownDesktop(const QString& name) {
    static const QHash<QString, WallpaperDesktop> Known = {
        {QStringLiteral("gnome"), WallpaperDesktop::Gnome},
        {QStringLiteral("gnome-classic"), WallpaperDesktop::Gnome},
        {QStringLiteral("gnome-flashback"), WallpaperDesktop::Gnome},
        {QStringLiteral("budgie"), WallpaperDesktop::Gnome},
        {QStringLiteral("unity"), WallpaperDesktop::Gnome},
        {QStringLiteral("cinnamon"), WallpaperDesktop::Cinnamon},
        {QStringLiteral("x-cinnamon"), WallpaperDesktop::Cinnamon},
        {QStringLiteral("mate"), WallpaperDesktop::Mate},
        {QStringLiteral("kde"), WallpaperDesktop::Kde},
        {QStringLiteral("plasma"), WallpaperDesktop::Kde},
        {QStringLiteral("xfce"), WallpaperDesktop::Xfce},
        {QStringLiteral("lxqt"), WallpaperDesktop::Lxqt},
        {QStringLiteral("lxde"), WallpaperDesktop::Lxde},
        {QStringLiteral("sway"), WallpaperDesktop::Sway},
    };
    // Names are trimmed and lower-cased before lookup, so " X-Cinnamon" finds Cinnamon; any other
    // name gives None.
    return Known.value(name.trimmed().toLower(), WallpaperDesktop::None);
}

}  // namespace

DesktopSession CurrentDesktopSession() {
    DesktopSession session;
    session.currentDesktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
    // Either sign is enough: an XDG_SESSION_TYPE of "wayland" in any letter case, or any non-empty
    // WAYLAND_DISPLAY.
    session.wayland = qEnvironmentVariable("XDG_SESSION_TYPE")
                              .compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0 ||
                      !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    session.x11Display = !qEnvironmentVariableIsEmpty("DISPLAY");
    return session;
}

WallpaperDesktop ChooseWallpaperDesktop(const DesktopSession& session) {
    // Order decides: for "ubuntu:GNOME" the unknown "ubuntu" is skipped and GNOME wins, and for
    // "KDE:GNOME" KDE wins. An empty variable splits into one empty name, which is not known.
    for (const QString& name : session.currentDesktop.split(QLatin1Char(':'))) {
        const WallpaperDesktop desktop = KnownDesktop(name);
        if (desktop != WallpaperDesktop::None) return desktop;
    }
    // A DISPLAY that is set inside a Wayland session does not lead to the X11 root window.
    if (session.x11Display && !session.wayland) return WallpaperDesktop::X11Root;
    return WallpaperDesktop::None;
}

std::unique_ptr<WallpaperSetter> CreateWallpaperSetter(WallpaperDesktop desktop,
                                                       std::shared_ptr<ProcessRunner> runner) {
    switch (desktop) {
        case WallpaperDesktop::Gnome:
            // GNOME, Cinnamon and MATE share one gsettings setter class and differ only in the
            // second argument passed.
            return std::make_unique<GsettingsWallpaperSetter>(std::move(runner), GnomeBackground);
        case WallpaperDesktop::Cinnamon:
            return std::make_unique<GsettingsWallpaperSetter>(std::move(runner),
                                                              CinnamonBackground);
        case WallpaperDesktop::Mate:
            return std::make_unique<GsettingsWallpaperSetter>(std::move(runner), MateBackground);
        case WallpaperDesktop::Kde:
            return std::make_unique<KdeWallpaperSetter>(std::move(runner));
        case WallpaperDesktop::Xfce:
            return std::make_unique<XfceWallpaperSetter>(std::move(runner));
        case WallpaperDesktop::Lxqt:
            return std::make_unique<PcmanfmWallpaperSetter>(PcmanfmWallpaperSetter::Desktop::Lxqt,
                                                            std::move(runner));
        case WallpaperDesktop::Lxde:
            return std::make_unique<PcmanfmWallpaperSetter>(PcmanfmWallpaperSetter::Desktop::Lxde,
                                                            std::move(runner));
        case WallpaperDesktop::Sway:
            return std::make_unique<SwayWallpaperSetter>(std::move(runner));
        case WallpaperDesktop::X11Root:
            // This setter takes no runner, so the one passed in is dropped.
            return std::make_unique<X11RootWallpaperSetter>();
        case WallpaperDesktop::None:
            break;
    }
    // Reached for None and for any value the switch does not list.
    return std::make_unique<NoWallpaperSetter>(
        QStringLiteral("no wallpaper setter applies to this session: no known desktop in "
                       "XDG_CURRENT_DESKTOP and no X11 display outside Wayland"));
}

std::unique_ptr<WallpaperSetter> CreateWallpaperSetter() {
    const DesktopSession session = CurrentDesktopSession();
    std::unique_ptr<WallpaperSetter> setter = CreateWallpaperSetter(
        ChooseWallpaperDesktop(session), std::make_shared<SystemProcessRunner>());
    // The log names the raw XDG_CURRENT_DESKTOP, whether the session is Wayland and the chosen
    // setter's Name(), e.g. "wallpaper setter for XDG_CURRENT_DESKTOP "sway" in a Wayland session:
    // sway".
    qCInfo(WallpaperLog).noquote()
        << QStringLiteral("wallpaper setter for XDG_CURRENT_DESKTOP \"%1\"%2: %3")
               .arg(session.currentDesktop,
                    session.wayland ? QStringLiteral(" in a Wayland session") : QString(),
                    setter->Name());
    return setter;
}

}  // namespace platform

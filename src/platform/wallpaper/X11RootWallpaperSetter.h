#pragma once

#include "WallpaperSetter.h"

#include <QString>

namespace platform {

// Plain X11: the root window's background, for desktops that draw none of their own. The
// picture goes into a pixmap of the root's size, laid out so that every monitor shows its own
// part (the root's coordinates are the monitors' virtual coordinates). The pixmap is announced
// in _XROOTPMAP_ID and ESETROOT_PMAP_ID and outlives the connection that made it
// (RetainPermanent); the one a setter kept before is freed.
class X11RootWallpaperSetter : public WallpaperSetter {
public:
    // displayName empty: the DISPLAY of the environment.
    explicit X11RootWallpaperSetter(QString displayName = {});

    QString Name() const override { return QStringLiteral("X11 root window"); }
    bool WantsPerMonitorPictures() const override { return false; }
    WallpaperResult Apply(const WallpaperPicture& picture) override;
    // A black root background, the kept pixmap freed and both names removed.
    WallpaperResult Clear() override;

private:
    QString m_displayName;
};

}  // namespace platform

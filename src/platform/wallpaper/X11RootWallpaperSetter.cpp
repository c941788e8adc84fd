/*
 * Paints the X root window with a picture, or with plain black, over a short-lived X11Connection.
 * Apply reads the picture and checks that the root visual is TrueColor with masks 0xff0000, 0xff00
 * and 0xff. It then cuts the root-sized area out of the picture and uploads it into a server
 * pixmap. Only after SyncErrors reports no failures does it free the pixmap a previous setter
 * kept, install the new one as the background, announce it, and set RetainPermanent so the pixmap
 * survives this connection. Clear frees the kept pixmap, paints black and removes both properties.
 * Note records each step in result.done, and Fail ends the call with result.error set.
 */
#include "X11RootWallpaperSetter.h"

#include "TiledPicture.h"
#include "WallpaperLog.h"

#include <QImage>
#include <QImageReader>
#include <QSysInfo>

// Xlib's macros (KeyPress, None, Status...) clash with names in Qt's headers, so they come last.
#include "X11Connection.h"
#include "X11RootPixmap.h"

#include <X11/Xutil.h>

namespace platform {

namespace {

// Hex(255) gives "0xff".
QString Hex(unsigned long id) {
    return QStringLiteral("0x") + QString::number(id, 16);
}

// Records a step in the result and the log.
void Note(WallpaperResult& result, const QString& step) {
    qCInfo(WallpaperLog).noquote() << step;
    result.done << step;
}

void Fail(WallpaperResult& result, const QString& error) {
    qCWarning(WallpaperLog).noquote() << error;
    result.error = error;
}

// The connection's display; none, with the failure in result, when it could not be opened.
Display* OpenedDisplay(X11Connection& connection, const QString& displayName,
                       WallpaperResult& result) {
    Display* display = connection.Get();
    if (display) return display;
    // Reports the name Xlib would have used, so the message names the actual target even when no
    // name was given.
    const QString name = displayName.isEmpty() ? qEnvironmentVariable("DISPLAY") : displayName;
    Fail(result, QStringLiteral("cannot open the X display %1")
                     .arg(name.isEmpty() ? QStringLiteral("(DISPLAY is not set)") : name));
    return nullptr;
}

QString DisplayLabel(Display* display) {
    return QString::fromLocal8Bit(DisplayString(display));
}

// Frees what a setter kept for the root before; a pixmap whose keeper is already gone is no
// error worth reporting.
void FreeRetainedPixmap(X11Connection& connection, Window root, WallpaperResult& result) {
    Display* display = connection.Get();
    const Pixmap kept = RetainedRootPixmap(display, root);
    if (kept == 0) return;
    // XKillClient on the pixmap's id ends the client that owns it, here a closed RetainPermanent
    // connection, so everything that client kept is freed. SyncErrors drains any error from this
    // request so the caller's next SyncErrors does not count it.
    XKillClient(display, kept);
    connection.SyncErrors();
    Note(result, QStringLiteral("freed the pixmap %1 kept for the root before").arg(Hex(kept)));
}

}  // namespace

X11RootWallpaperSetter::X11RootWallpaperSetter(QString displayName)
    : m_displayName(std::move(displayName)) {}

WallpaperResult X11RootWallpaperSetter::Apply(const WallpaperPicture& picture) {
    WallpaperResult result;
    QImageReader reader(picture.path);
    QImage tiled;
    // The picture is read before connecting, so an unreadable file fails without touching the
    // display.
    if (!reader.read(&tiled)) {
        Fail(result, QStringLiteral("cannot read the picture %1: %2")
                         .arg(picture.path, reader.errorString()));
        return result;
    }

    X11Connection connection(m_displayName);
    Display* display = OpenedDisplay(connection, m_displayName, result);
    if (!display) return result;
    const int screen = DefaultScreen(display);
    const Window root = RootWindow(display, screen);
    const int depth = DefaultDepth(display, screen);
    Visual* visual = DefaultVisual(display, screen);
    const int width = DisplayWidth(display, screen);
    const int height = DisplayHeight(display, screen);
    // The picture's pixels go to the server as they are: 0x00RRGGBB in 32 bits.
    if (visual->c_class != TrueColor || visual->red_mask != 0xff0000 ||
        visual->green_mask != 0xff00 || visual->blue_mask != 0xff) {
        Fail(result, QStringLiteral("the root window of %1 is not 24-bit true colour")
                         .arg(DisplayLabel(display)));
        return result;
    }

    // Takes the root's rectangle, from 0,0 to width by height, out of the picture laid out from
    // its tiling origin. A null result is reported as a failure to allocate that many pixels.
    QImage shown = UntiledArea(tiled, TilingOrigin(picture), QRect(0, 0, width, height));
    if (shown.isNull()) {
        Fail(result,
             QStringLiteral("no memory for a root picture of %1x%2").arg(width).arg(height));
        return result;
    }
    // The XImage points at the QImage's own pixel buffer rather than a copy, and uses the QImage's
    // row stride as bytes_per_line. shown must therefore outlive the image.
    XImage* image =
        XCreateImage(display, visual, depth, ZPixmap, 0, reinterpret_cast<char*>(shown.bits()),
                     width, height, 32, int(shown.bytesPerLine()));
    // A server that packs pixels of this depth in anything other than 32 bits cannot use the
    // buffer as laid out. data is cleared before XDestroyImage so Xlib does not free the QImage's
    // memory.
    if (!image || image->bits_per_pixel != 32) {
        if (image) {
            image->data = nullptr;
            XDestroyImage(image);
        }
        Fail(result, QStringLiteral("the root window of %1 does not take 32-bit pixels")
                         .arg(DisplayLabel(display)));
        return result;
    }
    // Xlib converts to the server's byte order when the image says which one it has.
    image->byte_order = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? LSBFirst : MSBFirst;
    // The pixmap id is valid at once, but errors from creating the pixmap, the GC and the upload
    // only arrive at the next sync.
    const Pixmap pixmap = XCreatePixmap(display, root, width, height, depth);
    GC gc = XCreateGC(display, pixmap, 0, nullptr);
    XPutImage(display, pixmap, gc, image, 0, 0, 0, 0, width, height);
    XFreeGC(display, gc);
    image->data = nullptr;  // the QImage's
    XDestroyImage(image);
    // One sync checks the pixmap, the GC and the upload together. On failure the old background is
    // untouched, and the new pixmap goes away with the connection because RetainPermanent is not
    // yet set.
    if (connection.SyncErrors() > 0) {
        Fail(result, QStringLiteral("the X server %1 refused a pixmap of %2x%3")
                         .arg(DisplayLabel(display))
                         .arg(width)
                         .arg(height));
        return result;
    }

    // The previously kept pixmap is freed only once the new one is known to be good, so a failed
    // upload leaves the old wallpaper in place.
    FreeRetainedPixmap(connection, root, result);
    XSetWindowBackgroundPixmap(display, root, pixmap);
    // Repaints the root with its new background at once, rather than waiting for the next
    // exposure.
    XClearWindow(display, root);
    AnnounceRootPixmap(display, root, pixmap);
    // RetainPermanent makes the server keep this connection's resources, the pixmap among them,
    // after the connection closes. A later FreeRetainedPixmap undoes this with XKillClient.
    XSetCloseDownMode(display, RetainPermanent);
    if (connection.SyncErrors() > 0) {
        // Returning to DestroyAll means nothing from the failed attempt is kept when the
        // connection closes.
        XSetCloseDownMode(display, DestroyAll);
        Fail(result, QStringLiteral("the X server %1 refused the root background")
                         .arg(DisplayLabel(display)));
        return result;
    }
    Note(result, QStringLiteral("root window of %1: background pixmap %2 (%3x%4), named in "
                                "_XROOTPMAP_ID and ESETROOT_PMAP_ID, kept after the connection "
                                "closes")
                     .arg(DisplayLabel(display), Hex(pixmap))
                     .arg(width)
                     .arg(height));
    return result;
}

WallpaperResult X11RootWallpaperSetter::Clear() {
    WallpaperResult result;
    X11Connection connection(m_displayName);
    Display* display = OpenedDisplay(connection, m_displayName, result);
    if (!display) return result;
    const int screen = DefaultScreen(display);
    const Window root = RootWindow(display, screen);
    FreeRetainedPixmap(connection, root, result);
    // A plain pixel background replaces the pixmap, so the root no longer refers to the pixmap
    // just freed.
    XSetWindowBackground(display, root, BlackPixel(display, screen));
    XClearWindow(display, root);
    WithdrawRootPixmap(display, root);
    // Errors from the kill were already drained, so this sync checks only the background, the
    // clear and the property deletions.
    if (connection.SyncErrors() > 0) {
        Fail(result, QStringLiteral("the X server %1 refused a plain root background")
                         .arg(DisplayLabel(display)));
        return result;
    }
    Note(result, QStringLiteral("root window of %1: black background, _XROOTPMAP_ID and "
                                "ESETROOT_PMAP_ID removed")
                     .arg(DisplayLabel(display)));
    return result;
}

}  // namespace platform

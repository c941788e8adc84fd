/*
 * Asks a fresh X connection for a foreign window's size, then translates its origin into root
 * coordinates; any failed call gives none.
 */
#include "ForeignWindowGeometry.h"

#include "wallpaper/X11Connection.h"

namespace platform {

std::optional<QRect> ForeignWindowGeometry(quintptr window) {
    X11Connection x11({});
    Display* display = x11.Get();
    if (!display || window == 0) return std::nullopt;
    Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    // The x and y of XGetGeometry are relative to the parent, so only width and height are kept
    // from it.
    if (!XGetGeometry(display, Window(window), &root, &x, &y, &width, &height, &border, &depth))
        return std::nullopt;
    // The place relative to the root, whatever the window's parents.
    int left = 0, top = 0;
    Window child = 0;
    if (!XTranslateCoordinates(display, Window(window), root, 0, 0, &left, &top, &child) ||
        x11.SyncErrors() != 0)
        return std::nullopt;
    return QRect(left, top, int(width), int(height));
}

}  // namespace platform

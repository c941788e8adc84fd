/*
 * Reads, writes and deletes the two root-window properties that name a background pixmap, and
 * keeps them in step. AnnounceRootPixmap writes the same pixmap to both and WithdrawRootPixmap
 * deletes both. RetainedRootPixmap reports a pixmap only when both hold the same nonzero id.
 * Reading and deleting look up atoms only if they already exist, so those steps never create atoms
 * on the server.
 */
#include "X11RootPixmap.h"

#include <X11/Xatom.h>

#include <initializer_list>

namespace platform {

namespace {

const char* const RootPixmapName = "_XROOTPMAP_ID";
const char* const SetterPixmapName = "ESETROOT_PMAP_ID";

// The pixmap the root's property names; 0 when the property is missing or holds no pixmap.
Pixmap PixmapProperty(Display* display, Window root, const char* name) {
    // True: if no client ever interned the name, the property cannot exist, so the answer is 0 and
    // no atom is created.
    const Atom atom = XInternAtom(display, name, True);
    if (atom == None) return 0;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Pixmap pixmap = 0;
    // Asks for one 32-bit item of type PIXMAP. A property of another type, format or length leaves
    // pixmap at 0.
    if (XGetWindowProperty(display, root, atom, 0, 1, False, XA_PIXMAP, &type, &format, &count,
                           &after, &data) == Success &&
        type == XA_PIXMAP && format == 32 && count == 1)
        pixmap = *reinterpret_cast<Pixmap*>(data);
    // Xlib allocates the returned buffer even when the checks fail, so it is freed on every path.
    if (data) XFree(data);
    return pixmap;
}

}  // namespace

Pixmap RetainedRootPixmap(Display* display, Window root) {
    const Pixmap announced = PixmapProperty(display, root, RootPixmapName);
    // Example: both properties holding 0x1400001 give 0x1400001. If ESETROOT_PMAP_ID is missing or
    // names another pixmap, the result is 0 and the caller has nothing to kill.
    return announced != 0 && announced == PixmapProperty(display, root, SetterPixmapName)
               ? announced
               : 0;
}

void AnnounceRootPixmap(Display* display, Window root, Pixmap pixmap) {
    // False here interns the atoms when needed, because the properties are being created. The id
    // is written as a single item of format 32.
    for (const char* name : {RootPixmapName, SetterPixmapName})
        XChangeProperty(display, root, XInternAtom(display, name, False), XA_PIXMAP, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&pixmap), 1);
}

void WithdrawRootPixmap(Display* display, Window root) {
    for (const char* name : {RootPixmapName, SetterPixmapName}) {
        const Atom atom = XInternAtom(display, name, True);
        // A missing atom means the property was never set, so there is nothing to delete.
        if (atom != None) XDeleteProperty(display, root, atom);
    }
}

}  // namespace platform

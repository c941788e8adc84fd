/*
 * Reads an X server's root window over its own Xlib connection. It compares pixels on screen with
 * a picture and follows pixmap properties to their pixmaps. For the reader's lifetime, the error
 * handler is replaced by one that counts errors in a counter shared by the file instead of ending
 * the process. PixmapSize resets that counter and reads it back.
 */
#include "X11RootReader.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

int t_errors = 0;
int CountError(Display*, XErrorEvent*) {
    ++t_errors;
    return 0;
}

}  // namespace

X11RootReader::X11RootReader(const QString& display)
    : m_display(XOpenDisplay(display.toLocal8Bit().constData())) {
    m_previous = reinterpret_cast<void*>(XSetErrorHandler(CountError));
}

X11RootReader::~X11RootReader() {
    if (m_display) XCloseDisplay(m_display);
    XSetErrorHandler(reinterpret_cast<XErrorHandler>(m_previous));
}

int X11RootReader::Mismatches(const QImage& picture, const QRect& rect) const {
    XImage* image = XGetImage(m_display, DefaultRootWindow(m_display), rect.x(), rect.y(),
                              rect.width(), rect.height(), AllPlanes, ZPixmap);
    // A failed grab counts every pixel as a mismatch, for example 1280×1024 = 1310720.
    if (!image) return rect.width() * rect.height();
    int mismatches = 0;
    for (int y = 0; y < rect.height(); ++y)
        for (int x = 0; x < rect.width(); ++x)
            if ((XGetPixel(image, x, y) & 0xffffff) !=
                (picture.pixel(rect.x() + x, rect.y() + y) & 0xffffff))
                ++mismatches;
    XDestroyImage(image);
    return mismatches;
}

X11Pixmap X11RootReader::Property(const char* name) const {
    // Passing True finds only an atom that already exists, so a name the server never interned
    // gives None and a result of 0.
    const Atom atom = XInternAtom(m_display, name, True);
    if (atom == None) return 0;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Pixmap pixmap = 0;
    // Asks for one 32-bit unit. Anything other than a single PIXMAP value leaves the result at 0.
    if (XGetWindowProperty(m_display, DefaultRootWindow(m_display), atom, 0, 1, False, XA_PIXMAP,
                           &type, &format, &count, &after, &data) == Success &&
        type == XA_PIXMAP && count == 1)
        pixmap = *reinterpret_cast<Pixmap*>(data);
    if (data) XFree(data);
    return pixmap;
}

QSize X11RootReader::PixmapSize(X11Pixmap pixmap) const {
    Window root;
    int x, y;
    unsigned int width = 0, height = 0, border, depth;
    t_errors = 0;
    const bool known =
        XGetGeometry(m_display, pixmap, &root, &x, &y, &width, &height, &border, &depth) != 0;
    // XSync waits until the server has answered, so an error for a bad id has reached CountError
    // before the counter is read.
    XSync(m_display, False);
    return known && t_errors == 0 ? QSize(int(width), int(height)) : QSize();
}

#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

struct _XDisplay;

// An X pixmap id (XID), without Xlib's macros in the including file.
using X11Pixmap = unsigned long;

// A test's own look at an X server's root window: what it shows and the pixmap properties a
// wallpaper setter leaves on it.
class X11RootReader {
public:
    explicit X11RootReader(const QString& display);
    ~X11RootReader();
    X11RootReader(const X11RootReader&) = delete;
    X11RootReader& operator=(const X11RootReader&) = delete;

    bool IsOpen() const { return m_display != nullptr; }

    // How many pixels of rect on the root window differ from the picture at the same place.
    int Mismatches(const QImage& picture, const QRect& rect) const;
    // The pixmap the root property names; 0 when none.
    X11Pixmap Property(const char* name) const;
    // The pixmap's size; empty when the server has no such pixmap.
    QSize PixmapSize(X11Pixmap pixmap) const;

private:
    _XDisplay* m_display;
    void* m_previous;  // the error handler before this reader's
};

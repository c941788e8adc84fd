/*
 * Creates and maps a bare child of the root window over its own connection. It syncs so the window
 * exists on the server before the constructor returns. The destructor destroys the window and
 * closes the connection.
 */
#include "X11TestWindow.h"

#include <X11/Xlib.h>

X11TestWindow::X11TestWindow(const QString& display, QRect geometry)
    : m_display(XOpenDisplay(display.toLocal8Bit().constData())) {
    if (!m_display) return;
    m_window =
        XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), geometry.x(), geometry.y(),
                            unsigned(geometry.width()), unsigned(geometry.height()), 0, 0, 0);
    XMapWindow(m_display, m_window);
    XSync(m_display, False);
}

X11TestWindow::~X11TestWindow() {
    if (!m_display) return;
    if (m_window) XDestroyWindow(m_display, m_window);
    XCloseDisplay(m_display);
}

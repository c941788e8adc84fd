/*
 * Opens an Xlib connection of its own and, while it lives, replaces Xlib's error handler with one
 * that only counts errors in a per-thread counter. SyncErrors uses XSync to make the server answer
 * every queued request, so pending failures reach the counter, then reads the counter and resets
 * it. The destructor syncs before closing, so late errors still go to the counting handler, and
 * only then restores the handler that was there before.
 */
#include "X11Connection.h"

namespace platform {

namespace {

// Xlib reports errors on the thread that made the request that failed.
thread_local int t_errors = 0;

// Counts each error and swallows it, so the request that failed does not end the process.
int CountError(Display*, XErrorEvent*) {
    ++t_errors;
    return 0;
}

}  // namespace

X11Connection::X11Connection(const QString& displayName) {
    m_previousHandler = XSetErrorHandler(CountError);
    const QByteArray name = displayName.toLocal8Bit();
    m_display = XOpenDisplay(displayName.isEmpty() ? nullptr : name.constData());
    // Reset after opening, so errors from connecting, or errors left by earlier connections on
    // this thread, are not counted by the first SyncErrors.
    t_errors = 0;
}

X11Connection::~X11Connection() {
    if (m_display) {
        XSync(m_display, False);
        XCloseDisplay(m_display);
    }
    XSetErrorHandler(m_previousHandler);
}

int X11Connection::SyncErrors() {
    XSync(m_display, False);
    const int errors = t_errors;
    t_errors = 0;
    return errors;
}

}  // namespace platform

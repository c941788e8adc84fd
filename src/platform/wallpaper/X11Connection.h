#pragma once

#include <QString>

#include <X11/Xlib.h>

namespace platform {

// An Xlib connection of its own, closed when the object ends. While one lives, X errors are
// counted for Errors() instead of ending the process, as Xlib's own handler would.
class X11Connection {
public:
    // displayName empty: the DISPLAY of the environment.
    explicit X11Connection(const QString& displayName);
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    Display* Get() const { return m_display; }
    // Waits until the server has handled every request sent, then says how many failed since
    // the last call.
    int SyncErrors();

private:
    Display* m_display = nullptr;
    XErrorHandler m_previousHandler = nullptr;
};

}  // namespace platform

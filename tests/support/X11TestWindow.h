#pragma once

#include <QRect>
#include <QString>

struct _XDisplay;

// A plain mapped window that a test makes on an X server, as xscreensaver makes the window a
// screensaver draws into. Destroyed with the object.
class X11TestWindow {
public:
    X11TestWindow(const QString& display, QRect geometry);
    ~X11TestWindow();
    X11TestWindow(const X11TestWindow&) = delete;
    X11TestWindow& operator=(const X11TestWindow&) = delete;

    // The window's id; 0 when it could not be made.
    unsigned long Id() const { return m_window; }

private:
    _XDisplay* m_display;
    unsigned long m_window = 0;
};

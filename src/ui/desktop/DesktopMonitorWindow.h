#pragma once

#include "MonitorControlSet.h"

#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <memory>

class Scene;

// One borderless window of the desktop: full-screen on one monitor, or, for the screensaver that
// xscreensaver runs, inside the window it gives. It paints its part of the desktop's scene (its
// area, in scene coordinates: device pixels from the virtual screen's top left) on white, one
// scene pixel to one device pixel whatever the scale factor, and hands the mouse, Esc and its
// closing on, in scene coordinates; the desktop decides what they do. Its hint under the mouse is
// the caption of the picture there.
class DesktopMonitorWindow : public QWidget {
    Q_OBJECT
public:
    // The screensaver's stays on top and hides the cursor.
    DesktopMonitorWindow(QString title, bool screenSaver);
    ~DesktopMonitorWindow() override;

    // Covers the screen's monitor, whose device pixels are the area of the scene; the name
    // assistive tools read says which monitor it is.
    void SetMonitor(QScreen* screen, QRect area);
    // Inside the foreign window instead, as large as it, showing the area of the scene under it
    // (the host's device pixels).
    void EmbedIn(QWindow& host, QRect area);
    // The screen it covers; null when embedded or when the screen went away.
    QScreen* MonitorScreen() const { return m_screen; }
    QRect Area() const { return m_area; }
    // A point of the scene as the window's own (logical) coordinates, and back.
    QPoint ToWindow(QPoint scenePoint) const;
    QPoint ToScene(QPointF windowPoint) const;
    // What it paints; null while the scene is made anew (the window shows white).
    void SetScene(const Scene* scene);
    // Repaints what lies on this window of the area of the scene (empty: the whole scene).
    void SceneChanged(const QRect& area);
    // Into view: full-screen on its monitor, or shown in its host.
    void ShowOnMonitor();
    // Keeps the set of controls, placed over the window from now on.
    void Host(std::unique_ptr<MonitorControlSet> controls);

signals:
    void mouseMoved(QPoint scenePoint);
    void mouseReleased(QPoint scenePoint, Qt::MouseButton button, QPoint globalPosition);
    void escapePressed();
    // Repeats say so: only the release of the key that went down counts.
    void escapeReleased(bool autoRepeat);
    // The key that goes down here may come up on another program's window.
    void deactivated();
    // The user or the desktop environment closed the window.
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Device pixels to one logical pixel of the window.
    qreal Ratio() const;

    const QString m_title;
    QPointer<QScreen> m_screen;
    bool m_embedded = false;
    QRect m_area;
    const Scene* m_scene = nullptr;
    // Deleted before the window's children, which hold its widgets.
    std::unique_ptr<MonitorControlSet> m_controls;
};

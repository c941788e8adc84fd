#pragma once

#include "DesktopComposer.h"
#include "DesktopMenu.h"
#include "DesktopMonitorWindow.h"
#include "DesktopSelection.h"
#include "ImageButton.h"
#include "InstanceChannel.h"
#include "MonitorControls.h"
#include "OutputMode.h"
#include "WindowRoutes.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <map>
#include <memory>
#include <vector>

class TDM;

// The desktop that the frames are composed in: the live desktop and the screensaver. It owns
// the composer, whose scene spans the virtual screen, and shows it in one full-screen window per
// monitor (DesktopMonitorWindow); monitors that come and go bring and take their windows. Out of
// view no window is mapped, and the composer goes on without one (Wayland lets no program place
// a window off-screen or span one over several monitors). The first desktop of a process takes
// the window class of its mode; holding the client class, it answers the command lines that
// second starts forward. Closing it, or any of its windows, ends the program.
//
// A coordinator, not a window itself: a window that must never be shown would be shown by
// mistake sooner or later, and on Wayland it would then stand as a window of its own.
class TFormDesktop : public QObject {
    Q_OBJECT
public:
    TFormDesktop(TDM& dm, OutputMode mode, QObject* parent = nullptr);
    ~TFormDesktop() override;

    OutputMode Mode() const { return m_mode; }
    // The window class taken at creation; empty for a desktop created after the first.
    const QString& WindowClassName() const { return m_windowClass; }

    // Makes the windows of the monitors and sets up the cycles: the frames of the mode are loaded
    // and, when the mode is enabled, play after a second.
    void LoadSettings();
    // What the windows show; there from LoadSettings on.
    DesktopComposer* Composer() { return m_composer.get(); }
    // Into view: each window full-screen on its monitor, in front.
    void ShowOnDesktop();
    // Out of view: every window hidden; the cycles go on.
    void HideFromView();
    bool OnScreen() const;
    // The buttons of every monitor and frame (the desktop-background mode only): shown while the
    // mouse moves over the desktop in view.
    bool ControlsShown() const;
    void SetControlsShown(bool shown);
    // Hides the desktop and runs the settings window modally on the page (0 general, 4 accounts).
    void ShowSettings(int page);
    // ShowSettings on the general page, then the desktop back in view, playing (the settings
    // button and menu entry, and a forwarded "/C").
    void SettingsRoundTrip();
    // Out of view, and the tray says where the desktop went (the close button, Esc).
    void MinimizeToTray();
    // The error line of every monitor, for a while (the desktop-background mode only).
    void ShowError(const QString& text);
    // Out of view for good; closed() follows, which ends the program.
    void Close();

    // The windows, in the order of the screens (one only inside xscreensaver's window).
    QList<DesktopMonitorWindow*> Windows() const;

    // Keeps the class claimed while the desktop lives; holding the client class, the desktop
    // shows itself, runs the settings round trip and goes back to the tray for the command lines
    // that second starts forward.
    void AttachChannel(std::unique_ptr<platform::InstanceChannel> channel);

signals:
    void closed();
    void minimizedToTray();

private:
    // Takes the virtual screen as it is now, brings the windows in line with its monitors, and
    // composes from scratch for it.
    void StartComposing(bool applyLastWallpaper);
    void SetUpControls();
    void SetUpMenu();
    void WatchScreens();
    void TakeVirtualScreen();
    // One window per screen, in the screens' order; a window whose screen went is deleted.
    void SyncWindows();
    std::unique_ptr<DesktopMonitorWindow> CreateWindow();
    // xscreensaver's window, when it runs the screensaver and names one.
    void FindScreenSaverHost();
    // Where that window stands on the screen, in device pixels.
    QRect ScreenSaverHostPlace() const;
    void SceneChanged(const QRect& area);
    void MouseMoved(DesktopMonitorWindow& window, QPoint point);
    void MouseReleased(DesktopMonitorWindow& window, QPoint point, Qt::MouseButton button,
                       QPoint globalPosition);
    void EscapeReleased(bool autoRepeat);
    void AddNextSubFrameButton(const QString& frameKey, const QRect& frame);
    void RemoveNextSubFrameButton(const QString& frameKey);
    // A left click on a trend or RSS label of the desktop background: the desktop goes out of
    // view and the label's link opens in the default browser. False when there is no label at
    // the point.
    bool OpenLabelLinkAt(QPoint point);
    // The window that boxes and editors opened from the menu belong to.
    QWidget* MenuOwner() const;
    // The Instagram details window on the selected photo, on that page.
    void OpenSelectedInstagramDetails(InstagramDetailsPage page);

    TDM& m_dm;
    OutputMode m_mode;
    QString m_windowClass;
    std::unique_ptr<platform::InstanceChannel> m_channel;
    std::unique_ptr<MonitorControls> m_controls;  // the desktop-background mode's
    std::unique_ptr<DesktopMenu> m_menu;          // likewise
    DesktopSelection m_selection;                 // of the last mouse-up on a picture
    std::unique_ptr<DesktopComposer> m_composer;
    std::unique_ptr<QWindow> m_screenSaverHost;
    // After the composer, whose scene they paint, and the host, whose native children they may
    // be: they go first.
    std::vector<std::unique_ptr<DesktopMonitorWindow>> m_windows;
    // By frame key; each lives in the window of its frame's corner and goes with it.
    std::map<QString, QPointer<ImageButton>> m_nextButtons;
    QPointer<DesktopMonitorWindow> m_menuWindow;  // where the last right click landed
    InstagramDetailsHost m_instagramDetails;      // the details windows opened from here
    QRect m_virtualScreen;
    QList<QRect> m_monitors;
    QTimer m_screensSettled;
    bool m_inView = false;
    bool m_escapeDown = false;  // Esc went down on a desktop window and has not come up yet
};

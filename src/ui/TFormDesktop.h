#pragma once

#include "DesktopComposer.h"
#include "DesktopMenu.h"
#include "DesktopSelection.h"
#include "ImageButton.h"
#include "InstanceChannel.h"
#include "MonitorControls.h"
#include "OutputMode.h"

#include <QTimer>
#include <QWidget>

#include <map>
#include <memory>

class TDM;

// The borderless window as large as the virtual screen that the frames are composed in. For the
// desktop background it normally lies off-screen and is brought into view as the live desktop;
// as the screensaver it covers the screens. The first desktop window of a process
// takes the window class of its mode; holding the client class, it answers the command lines
// that second starts forward. Closing it ends the program.
class TFormDesktop : public QWidget {
    Q_OBJECT
public:
    static constexpr int OffScreen = -20000;

    TFormDesktop(TDM& dm, OutputMode mode, QWidget* parent = nullptr);
    ~TFormDesktop() override;

    OutputMode Mode() const { return m_mode; }
    // The window class taken at creation; empty for a window created after the first.
    const QString& WindowClassName() const { return m_windowClass; }

    // Sizes the window to the virtual screen and sets up its cycles: the frames of the mode are
    // loaded and, when the mode is enabled, play after a second.
    void LoadSettings();
    // What the window composes; there from LoadSettings on.
    DesktopComposer* Composer() { return m_composer.get(); }
    // Into view at the virtual screen's origin, in front.
    void ShowOnDesktop();
    // Out of view at (-20000, -20000).
    void HideOffScreen();
    bool OnScreen() const;
    // The buttons of every monitor and frame (the desktop-background mode only): shown while the
    // mouse moves over the window in view.
    bool ControlsShown() const;
    void SetControlsShown(bool shown);
    // Hides the window and runs the settings window modally on the page (0 general, 4 accounts).
    void ShowSettings(int page);
    // ShowSettings on the general page, then the window back onto the desktop, playing (the
    // settings button and menu entry, and a forwarded "/C").
    void SettingsRoundTrip();
    // Out of view, and the tray says where the desktop went (the close button, Esc).
    void MinimizeToTray();
    // The error line of every monitor, for a while (the desktop-background mode only).
    void ShowError(const QString& text);

    // Keeps the class claimed while the window lives; holding the client class, the window
    // shows itself, runs the settings round trip and goes back to the tray for the command
    // lines that second starts forward.
    void AttachChannel(std::unique_ptr<platform::InstanceChannel> channel);

signals:
    void closed();
    void minimizedToTray();

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Esc sends the window to the tray when it went down here too.
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    TDM& m_dm;
    OutputMode m_mode;
    QString m_windowClass;
    std::unique_ptr<platform::InstanceChannel> m_channel;
    // Takes the virtual screen as it is now, places the controls on its monitors, and composes
    // from scratch for it.
    void StartComposing(bool applyLastWallpaper);
    void SetUpControls();
    void SetUpMenu();
    void WatchScreens();
    void TakeVirtualScreen();
    void EmbedInScreenSaverWindow();
    void AddNextSubFrameButton(const QString& frameKey, const QRect& frame);
    // A left click on a trend or RSS label of the desktop background: the window goes out of
    // view and the label's link opens in the default browser. False when there is no label at
    // the point.
    bool OpenLabelLinkAt(QPoint point);

    std::unique_ptr<MonitorControls> m_controls;  // the desktop-background mode's
    std::unique_ptr<DesktopMenu> m_menu;          // likewise
    DesktopSelection m_selection;                 // of the last mouse-up on a picture
    std::map<QString, std::unique_ptr<ImageButton>> m_nextButtons;  // by frame key
    std::unique_ptr<DesktopComposer> m_composer;
    QRect m_virtualScreen;
    QList<QRect> m_monitors;
    QTimer m_screensSettled;
    bool m_inView = false;
    bool m_escapeDown = false;  // Esc went down on this window and has not come up yet
};

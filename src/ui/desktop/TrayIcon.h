#pragma once

#include <QMenu>
#include <QObject>
#include <QStringList>
#include <QSystemTrayIcon>

#include <functional>

class TDM;

// What the tray menu and the tray icon's clicks do; the window of the run mode supplies them.
struct TrayActions {
    std::function<void()> nextBackground;
    std::function<void()> clearWallpaper;
    std::function<void()> liveDesktop;  // also the left click on the icon
    std::function<void(int page)> settings;
    std::function<void()> wizard;
    std::function<void()> checkForUpdates;
    std::function<void()> exit;
};

// The icon in the notification area (a StatusNotifierItem where the desktop has a watcher for
// it, else an XEmbed icon) with the tray menu, and the two balloons: the one that says the
// desktop went to the tray and the one that says an account stopped working, whose click opens
// the accounts page of the settings. Texts come from the language table.
// A desktop without a notification area (GNOME without an extension, a bare Wayland compositor)
// gets a desktop notification instead, once, that says where the actions are; the account
// balloon becomes such a notification too, and the tray balloon is left out.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    static constexpr int BalloonMs = 8000;
    static constexpr int AccountsPage = 4;

    TrayIcon(TDM& dm, TrayActions actions, QObject* parent = nullptr);

    // Shows the icon, or says once that there is no notification area to show it in. Never
    // waits: the notification goes out from a worker.
    void Show();
    bool IsVisible() const { return m_icon.isVisible(); }
    QMenu& Menu() { return m_menu; }

    // After the desktop went to the tray.
    void ShowTrayBalloon();
    // After the wizard closed: where the program lives from now on.
    void ShowWizardDoneBalloon();
    // An account stopped working; placeholders name its kind and name.
    void ShowAccountBalloon(const QStringList& placeholders);

private:
    void Activated(QSystemTrayIcon::ActivationReason reason);
    void BalloonClicked();
    void ShowBalloon(const QString& title, const QString& text, int tag);
    void Notify(const QString& title, const QString& text) const;
    QAction* AddItem(const char* name, std::function<void()> action);

    TDM& m_dm;
    TrayActions m_actions;
    QMenu m_menu;
    QSystemTrayIcon m_icon;
    int m_balloonTag = 0;        // 1 after the account balloon, 0 after the tray balloon
    bool m_withoutTray = false;  // Show found no notification area
};

/*
 * Builds the tray menu from translated captions, and its items and the icon's clicks run the
 * TrayActions handed to the constructor. Show decides how later messages travel. With a system
 * tray, the icon shows and balloons appear on it. Without one, messages go out as desktop
 * notifications on the global thread pool. Each balloon carries a tag: 1 marks account trouble,
 * which is the only kind still sent when there is no tray. A click on such a balloon opens the
 * settings on the accounts page.
 */
#include "TrayIcon.h"

#include "ProductPages.h"
#include "TDM.h"
#include "session/DesktopNotification.h"

#include <QFileInfo>
#include <QThreadPool>

namespace {

// An action left empty in TrayActions makes its menu item do nothing instead of failing.
void Run(const std::function<void()>& action) {
    if (action) action();
}

// For example, Key("MenuItemExit", "Caption") gives "TDM.MenuItemExit.Caption".
QString Key(const char* item, const char* part) {
    return QStringLiteral("TDM.%1.%2").arg(QLatin1String(item), QLatin1String(part));
}

}  // namespace

TrayIcon::TrayIcon(TDM& dm, TrayActions actions, QObject* parent)
    : QObject(parent), m_dm(dm), m_actions(std::move(actions)) {
    AddItem("MenuItemNextDesktopBackground", [this] { Run(m_actions.nextBackground); });
    AddItem("MenuItemClearDesktopBackground", [this] { Run(m_actions.clearWallpaper); });
    AddItem("MenuItemLiveDesktopBackground", [this] {
        Run(m_actions.liveDesktop);
    })->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+L")));
    m_menu.addSeparator();
    // The settings action takes a page, and the menu opens it on page 0.
    AddItem("MenuItemSettings", [this] {
        if (m_actions.settings) m_actions.settings(0);
    });
    AddItem("MenuItemWizard", [this] { Run(m_actions.wizard); });
    m_menu.addSeparator();
    AddItem("MenuItemFacebookReccomend",
            [this] { OpenProductPage(m_dm, ProductPage::FacebookRecommend); });
    AddItem("MenuItemTwitterRecommend",
            [this] { OpenProductPage(m_dm, ProductPage::TwitterRecommend); });
    AddItem("MenuItemAbout", [this] { OpenProductPage(m_dm, ProductPage::About); });
    m_menu.addSeparator();
    AddItem("MenuItemUpdate", [this] { Run(m_actions.checkForUpdates); });
    AddItem("MenuItemExit", [this] { Run(m_actions.exit); });

    const QString picture = m_dm.Folders().programImages + QStringLiteral("tray.png");
    // Falls back to the theme icon when the picture file does not exist.
    m_icon.setIcon(QFileInfo::exists(picture) ? QIcon(picture)
                                              : QIcon::fromTheme(QStringLiteral("tilevista")));
    m_icon.setToolTip(m_dm.Translate(Key("JvTrayIcon", "Hint")));
    m_icon.setContextMenu(&m_menu);
    connect(&m_icon, &QSystemTrayIcon::activated, this, &TrayIcon::Activated);
    connect(&m_icon, &QSystemTrayIcon::messageClicked, this, &TrayIcon::BalloonClicked);
}

QAction* TrayIcon::AddItem(const char* name, std::function<void()> action) {
    // The caption comes from the translation key "TDM.<name>.Caption". The item is returned so a
    // caller can add to it, as the live desktop item does with its shortcut.
    QAction* item = m_menu.addAction(m_dm.Translate(Key(name, "Caption")));
    item->setObjectName(QLatin1String(name));
    connect(item, &QAction::triggered, this, std::move(action));
    return item;
}

void TrayIcon::Show() {
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        m_icon.show();
        return;
    }
    m_withoutTray = true;
    Notify(m_dm.Translate(QStringLiteral("TDM.Notification.NoTray.Title")),
           m_dm.Translate(QStringLiteral("TDM.Notification.NoTray.Description")));
}

void TrayIcon::Notify(const QString& title, const QString& text) const {
    // The global pool is waited for when the application ends; the call itself is bounded.
    QThreadPool::globalInstance()->start([application = m_dm.Identity().applicationTitle, title,
                                          text] {
        platform::SendDesktopNotification(application, QStringLiteral("tilevista"), title, text);
    });
}

void TrayIcon::Activated(QSystemTrayIcon::ActivationReason reason) {
    // The right button opens the menu by itself.
    if (reason == QSystemTrayIcon::Trigger) Run(m_actions.liveDesktop);
}

void TrayIcon::BalloonClicked() {
    // m_balloonTag is the tag of the last balloon shown, since a newer balloon replaces the one
    // before it.
    if (m_balloonTag == 1 && m_actions.settings) m_actions.settings(AccountsPage);
}

void TrayIcon::ShowBalloon(const QString& title, const QString& text, int tag) {
    if (m_withoutTray) {
        // Without a notification area only the account's trouble is worth a notification: the
        // start already said where the desktop goes.
        if (tag == 1) Notify(title, text);
        return;
    }
    // Stored so that BalloonClicked knows which kind of balloon was clicked.
    m_balloonTag = tag;
    // A new message replaces one still shown.
    m_icon.showMessage(title, text, QSystemTrayIcon::Information, BalloonMs);
}

void TrayIcon::ShowTrayBalloon() {
    ShowBalloon(m_dm.Translate(QStringLiteral("TDM.Balloon.MinimizeOnSystemTray.Title")),
                m_dm.Translate(QStringLiteral("TDM.Balloon.MinimizeOnSystemTray.Description")), 0);
}

void TrayIcon::ShowWizardDoneBalloon() {
    ShowBalloon(m_dm.Translate(QStringLiteral("TDM.Balloon.WizardDone.Title")),
                m_dm.Translate(QStringLiteral("TDM.Balloon.WizardDone.Description")), 0);
}

void TrayIcon::ShowAccountBalloon(const QStringList& placeholders) {
    // The same placeholders fill both the title and the description.
    ShowBalloon(
        m_dm.Translate(QStringLiteral("TDM.Balloon.InvalidAccount.Title"), placeholders),
        m_dm.Translate(QStringLiteral("TDM.Balloon.InvalidAccount.Description"), placeholders), 1);
}

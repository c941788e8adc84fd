#pragma once

#include "DesktopSelection.h"
#include "WindowRoutes.h"

#include <QMap>
#include <QMenu>
#include <QObject>

#include <functional>

class TDM;

// What the desktop's popup menu asks of its window.
struct DesktopMenuActions {
    std::function<void()> settings;   // the settings round trip, then playing
    std::function<void()> minimize;   // out of view before a browser or file opens
    std::function<void()> exit;       // after the user said yes
    std::function<QWidget*()> owner;  // the window that boxes and editors belong to
    // After an editor closed on the frame of that key: what it shows is laid out afresh.
    std::function<void(const QString& frameKey)> frameEdited;
    // The Instagram details window on the selected photo, on that page.
    std::function<void(InstagramDetailsPage page)> instagramDetails;
};

// The desktop window's popup menu: the general section always, then the section of what the
// right click selected (a Facebook photo, an Instagram photo with the photo's own actions, a
// computer photo's file actions), each with its captions and placeholders from the language
// table. The actions act on the selection of the click that opened the menu.
class DesktopMenu : public QObject {
    Q_OBJECT
public:
    DesktopMenu(TDM& dm, DesktopMenuActions actions, QObject* parent = nullptr);

    // Shows the sections for the selection.
    void Prepare(const DesktopSelection& selection);
    // Opens the menu at the global position over the window that was clicked.
    void Popup(QPoint globalPosition, QWidget& over);
    QMenu& Menu() { return m_menu; }
    // The item of that name ("PopUpMenuItemFacebookLike"), for the window's own use and tests.
    QAction* Item(const QString& name) const;

private:
    QAction* Add(int tag, const char* name, std::function<void()> action);
    QAction* Header(int tag, const char* name);
    QString Text(const QString& key, const QStringList& placeholders = {}) const;
    void OpenAddress(const QString& address, bool minimizeFirst);
    // Likes the selected Facebook photo, or unlikes it when the user likes it.
    void ToggleFacebookLike();
    // The subframe editor on the selected subframe; what its frame shows is laid out afresh
    // after it closes.
    void EditSelectedSubFrame();
    void OpenPhotoFile();
    void RevealPhotoFile();
    void SavePhotoAs();
    void EditSelectedFrame();
    // Like or unlike, follow or unfollow for the selected photo's source; the data module shows
    // the new state at once and puts it back when the service refuses.
    void ToggleInstagramLike();
    void SetInstagramFollow(bool follow);
    void OpenInstagramDetails(InstagramDetailsPage page);

    TDM& m_dm;
    DesktopMenuActions m_actions;
    QMenu m_menu;
    DesktopSelection m_selection;
    QMap<int, QList<QAction*>> m_sections;  // by tag: 0 general, 1 Facebook, 2 Instagram, 5 photo
};

/*
 * Builds the desktop's popup menu once, in the constructor: headers and items are appended in
 * section order, and each is filed under its section tag in m_sections. Each caption comes from
 * the language table as "TFormDesktop.<name>.Caption", and each object name is the item's name, so
 * Item can find it later. Before a popup, Prepare stores the click's selection, hides every
 * section but the general one, then shows and recaptions the sections that fit the selected
 * subframe type. The handlers act on that stored copy. Work that belongs to the window (settings,
 * minimizing, exiting, the owner of boxes, re-layout after an editor, Instagram details) goes
 * through DesktopMenuActions callbacks, any of which may be empty.
 */
#include "DesktopMenu.h"

#include "DesktopMenuCaptions.h"
#include "FacebookLikes.h"
#include "FileCopy.h"
#include "FrameLayouts.h"
#include "FrameStore.h"
#include "OpenableLink.h"
#include "ProductPages.h"
#include "TDM.h"
#include "WindowRoutes.h"
#include "session/FileManager.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>
#include <QWindow>

namespace {

// Keys of m_sections: Prepare hides every tag but GeneralSection, then shows the others only when
// the selection calls for them.
constexpr int GeneralSection = 0;
constexpr int FacebookSection = 1;
constexpr int InstagramSection = 2;
constexpr int PhotoSection = 5;

// Skips an empty callback, since calling an empty std::function would throw
// std::bad_function_call.
void Run(const std::function<void()>& action) {
    if (action) action();
}

}  // namespace

DesktopMenu::DesktopMenu(TDM& dm, DesktopMenuActions actions, QObject* parent)
    : QObject(parent), m_dm(dm), m_actions(std::move(actions)) {
    // The order of these calls is the order on screen, because Header and Add append to the menu.
    Header(GeneralSection, "PopUpMenuItemGeneral");
    Add(GeneralSection, "PopUpMenuItemGeneralFacebookReccomend",
        [this] { OpenProductPage(m_dm, ProductPage::FacebookRecommend); });
    Add(GeneralSection, "PopUpMenuItemGeneralTwitterRecommend",
        [this] { OpenProductPage(m_dm, ProductPage::TwitterRecommend); });
    Add(GeneralSection, "PopUpMenuItemGeneralSettings", [this] { Run(m_actions.settings); });
    Add(GeneralSection, "PopUpMenuItemGeneralFrameSettings", [this] { EditSelectedFrame(); });
    Add(GeneralSection, "PopUpMenuItemGeneralSubFrameSettings", [this] { EditSelectedSubFrame(); });
    // Exit runs only on Yes; without an owner callback the question box has no parent.
    Add(GeneralSection, "PopUpMenuItemGeneralExit", [this] {
        QWidget* owner = m_actions.owner ? m_actions.owner() : nullptr;
        if (QMessageBox::question(owner, m_dm.Identity().applicationTitle,
                                  Text(QStringLiteral("ExitFromLumifresco.Caption"))) ==
            QMessageBox::Yes)
            Run(m_actions.exit);
    });

    Header(FacebookSection, "PopUpMenuItemFacebook");
    Add(FacebookSection, "PopUpMenuItemFacebookLike", [this] { ToggleFacebookLike(); });
    // The selection the menu acts on follows a like at once, and a like Facebook did not take.
    connect(&m_dm.FacebookPhotoLikes(), &FacebookLikes::likeShown, this,
            [this](const QString& objectId, const QString& sourceKey, bool liked) {
                // Likes on other sources are ignored. A like on the selected source updates the
                // stored copy, so that the next toggle of the same photo asks for the opposite.
                if (sourceKey == m_selection.dataSourceGuid)
                    m_selection.ApplyFacebookLike(objectId, liked);
            });
    // Opened without minimizing the window, unlike the photo section's page item.
    Add(FacebookSection, "PopUpMenuItemFacebookOpenPhotoWebPage", [this] {
        if (const TFacebookPhoto* photo = m_selection.FacebookPhoto())
            OpenAddress(photo->link, false);
    });
    // OpenAddress drops an address that OpenableLink turns into an empty URL, so an empty profile
    // address opens nothing.
    Add(FacebookSection, "PopUpMenuItemFacebookOpenFriendWebPage",
        [this] { OpenAddress(m_selection.photoOwner.profile_url, false); });

    Header(InstagramSection, "PopUpMenuItemInstagram");
    Add(InstagramSection, "PopUpMenuItemInstagramLike", [this] { ToggleInstagramLike(); });
    Add(InstagramSection, "PopUpMenuItemInstagramComment",
        [this] { OpenInstagramDetails(InstagramDetailsPage::Comments); });
    Add(InstagramSection, "PopUpMenuItemInstagramFollow", [this] { SetInstagramFollow(true); });
    Add(InstagramSection, "PopUpMenuItemInstagramFollowing", [this] { SetInstagramFollow(false); });
    Add(InstagramSection, "PopUpMenuItemInstagramPhotoInfo",
        [this] { OpenInstagramDetails(InstagramDetailsPage::PhotoInfo); });
    Add(InstagramSection, "PopUpMenuItemInstagramUserPhotosGrid",
        [this] { OpenInstagramDetails(InstagramDetailsPage::PhotosGrid); });
    Add(InstagramSection, "PopUpMenuItemInstagramUserPhotosList",
        [this] { OpenInstagramDetails(InstagramDetailsPage::PhotosList); });
    // Latitude and longitude are joined as "lat,+lon" into a map search address; Prepare hides
    // this item when either is empty.
    Add(InstagramSection, "PopUpMenuItemInstagramLocation", [this] {
        const TInstagramPhoto* photo = m_selection.InstagramPhoto();
        if (!photo) return;
        OpenAddress(
            QStringLiteral("https://maps.google.com/maps?f=q&source=s_q&hl=en&geocode=&q=") +
                photo->location.latitude + QStringLiteral(",+") + photo->location.longitude +
                QStringLiteral("&vpsrc=0&ie=UTF8&t=m&z=12"),
            true);
    });

    Header(PhotoSection, "PopUpMenuItemPhoto");
    // The photo's page on its service: Instagram's or Facebook's.
    Add(PhotoSection, "PopUpMenuItemPhotoInfo", [this] {
        if (const TInstagramPhoto* photo = m_selection.InstagramPhoto())
            OpenAddress(photo->link, true);
        else if (const TFacebookPhoto* photo = m_selection.FacebookPhoto())
            OpenAddress(photo->link, true);
    });
    Add(PhotoSection, "PopUpMenuItemPhotoOpenFile", [this] { OpenPhotoFile(); });
    Add(PhotoSection, "PopUpMenuItemPhotoOpenFileLocation", [this] { RevealPhotoFile(); });
    Add(PhotoSection, "PopUpMenuItemPhotoSaveAs", [this] { SavePhotoAs(); });
    // Posting needs a local file: an empty path from PhotoFile does nothing.
    Add(PhotoSection, "PopUpMenuItemPhotoAddPhotoToFacebook", [this] {
        const QString file = m_selection.PhotoFile(m_dm);
        if (!file.isEmpty()) PostPhotoToFacebook(m_dm, file);
    });
}

// Every key is looked up under the "TFormDesktop." prefix; placeholders are "<#name>=value"
// strings, for example "<#count>=12".
QString DesktopMenu::Text(const QString& key, const QStringList& placeholders) const {
    return m_dm.Translate(QStringLiteral("TFormDesktop.") + key, placeholders);
}

// Headers are actions too: filed in their section, they hide and show with its items. Their object
// name lets Prepare find and recaption one, as it does with "PopUpMenuItemInstagram".
QAction* DesktopMenu::Header(int tag, const char* name) {
    QAction* header = m_menu.addSection(Text(QLatin1String(name) + QStringLiteral(".Caption")));
    header->setObjectName(QLatin1String(name));
    m_sections[tag] << header;
    return header;
}

// The connection has this menu as context, so the handler is no longer called once the menu is
// deleted.
QAction* DesktopMenu::Add(int tag, const char* name, std::function<void()> action) {
    QAction* item = m_menu.addAction(Text(QLatin1String(name) + QStringLiteral(".Caption")));
    item->setObjectName(QLatin1String(name));
    connect(item, &QAction::triggered, this, std::move(action));
    m_sections[tag] << item;
    return item;
}

void DesktopMenu::Popup(QPoint globalPosition, QWidget& over) {
    // A Wayland compositor places a menu only against a window of the program: the one the
    // click landed on, as the menu's transient parent.
    m_menu.winId();  // the menu's window, so that it can be given its parent
    m_menu.windowHandle()->setTransientParent(over.window()->windowHandle());
    // Opens without waiting; the chosen item's handler runs later, on the stored selection.
    m_menu.popup(globalPosition);
}

// A linear search over all actions, headers included, that returns null for an unknown name.
// Prepare dereferences the result directly, so the names it uses must match those given to Add or
// Header.
QAction* DesktopMenu::Item(const QString& name) const {
    for (QAction* action : m_menu.actions())
        if (action->objectName() == name) return action;
    return nullptr;
}

void DesktopMenu::Prepare(const DesktopSelection& selection) {
    // Stored by value, so the handlers keep what was clicked even after the caller's selection
    // changes.
    m_selection = selection;
    // Resets everything an earlier Prepare showed, including the single items it set visible or
    // hidden, such as Follow, Following and PhotoInfo.
    for (auto section = m_sections.begin(); section != m_sections.end(); ++section)
        for (QAction* action : *section) action->setVisible(section.key() == GeneralSection);
    // Only a click on a frame's picture names a frame to edit.
    Item(QStringLiteral("PopUpMenuItemGeneralFrameSettings"))
        ->setEnabled(selection.valid && !selection.frameKey.isEmpty());
    // An invalid selection leaves only the general section, with Frame Settings disabled; the
    // subframe item stays enabled, and EditSelectedSubFrame checks for itself.
    if (!selection.valid) return;
    const auto show = [this](int tag) {
        for (QAction* action : m_sections[tag]) action->setVisible(true);
    };
    // Unlike Text, this passes the full key with no prefix, for the caption helpers.
    const MenuTranslator translate = [this](const QString& key, const QStringList& values) {
        return m_dm.Translate(key, values);
    };
    switch (selection.subFrameType) {
        case FacebookPhotosSubFrame:
            // No Facebook photo, no section. The like item is disabled when can_like is false, and
            // ToggleFacebookLike checks again.
            if (const TFacebookPhoto* photo = selection.FacebookPhoto()) {
                show(FacebookSection);
                QAction* like = Item(QStringLiteral("PopUpMenuItemFacebookLike"));
                like->setText(FacebookLikeCaption(*photo, translate));
                like->setEnabled(photo->can_like);
                show(PhotoSection);
            }
            break;
        case InstagramPhotosSubFrame:
            // The follow state comes from the account's follows list, so the section needs a known
            // account as well as a photo.
            if (const TInstagramPhoto* photo = selection.InstagramPhoto();
                photo && selection.accountKnown) {
                show(InstagramSection);
                show(PhotoSection);
                Item(QStringLiteral("PopUpMenuItemInstagram"))
                    ->setText(InstagramHeaderCaption(*photo, translate));
                // Matches by user id, so exactly one of Follow and Following is shown.
                const bool follows = std::any_of(selection.instagramAccount.follows.begin(),
                                                 selection.instagramAccount.follows.end(),
                                                 [photo](const TInstagramUserAndPhoto& f) {
                                                     return f.user.id == photo->user.id;
                                                 });
                Item(QStringLiteral("PopUpMenuItemInstagramFollow"))->setVisible(!follows);
                Item(QStringLiteral("PopUpMenuItemInstagramFollowing"))->setVisible(follows);
                // The counts become placeholders: with likes.count 12 the caption gets
                // "<#count>=12".
                Item(QStringLiteral("PopUpMenuItemInstagramLike"))
                    ->setText(Text(QStringLiteral("PopUpMenuItemInstagramLike.Caption"),
                                   {QStringLiteral("<#count>=%1").arg(photo->likes.count)}));
                Item(QStringLiteral("PopUpMenuItemInstagramComment"))
                    ->setText(Text(QStringLiteral("PopUpMenuItemInstagramComment.Caption"),
                                   {QStringLiteral("<#count>=%1").arg(photo->comments.count)}));
                Item(QStringLiteral("PopUpMenuItemInstagramLocation"))
                    ->setVisible(!photo->location.latitude.isEmpty() &&
                                 !photo->location.longitude.isEmpty());
            }
            break;
        case ComputerPhotosSubFrame:
            // A computer photo gets the photo section only when it has a file path, and without
            // Info, which opens a service page.
            if (!selection.PhotoFile(m_dm).isEmpty()) {
                show(PhotoSection);
                Item(QStringLiteral("PopUpMenuItemPhotoInfo"))->setVisible(false);
            }
            break;
        default:
            break;
    }
}

// Does nothing without a photo or when it can't be liked; otherwise it asks for the opposite of
// user_likes. The outcome comes back through the likeShown connection made in the constructor.
void DesktopMenu::ToggleFacebookLike() {
    const TFacebookPhoto* photo = m_selection.FacebookPhoto();
    if (!photo || !photo->can_like) return;
    m_dm.FacebookPhotoLikes().Like(photo->object_id, m_selection.dataSourceGuid,
                                   !photo->user_likes);
}

// An address that gives an empty URL opens nothing and minimizes nothing.
void DesktopMenu::OpenAddress(const QString& address, bool minimizeFirst) {
    const QUrl url = OpenableLink(address);
    if (url.isEmpty()) return;
    if (minimizeFirst) Run(m_actions.minimize);
    QDesktopServices::openUrl(url);
}

// Needs a frame key, which Prepare also requires for enabling the item. frameEdited receives the
// key that was edited, copied before the editor ran.
void DesktopMenu::EditSelectedFrame() {
    if (!m_selection.valid || m_selection.frameKey.isEmpty()) return;
    // The editor runs its own loop: the selection may be taken again meanwhile.
    const QString frameKey = m_selection.frameKey;
    EditFrame(m_dm, FrameStore::FramesKey(OutputMode::DesktopBackground), frameKey,
              m_actions.owner ? m_actions.owner() : nullptr);
    if (m_actions.frameEdited) m_actions.frameEdited(frameKey);
}

// Needs a subframe guid. The editor gets the path "<frames key>\<frameKey>" and no owner window;
// the frame key is copied for the same reason as in EditSelectedFrame.
void DesktopMenu::EditSelectedSubFrame() {
    if (!m_selection.valid || m_selection.subFrameGuid.isEmpty()) return;
    const QString frameKey = m_selection.frameKey;
    EditSubFrame(
        m_dm, FrameStore::FramesKey(OutputMode::DesktopBackground) + QLatin1Char('\\') + frameKey,
        m_selection.subFrameGuid, nullptr);
    if (m_actions.frameEdited) m_actions.frameEdited(frameKey);
}

void DesktopMenu::ToggleInstagramLike() {
    const TInstagramPhoto* photo = m_selection.InstagramPhoto();
    if (!photo) return;
    // Open details windows follow through the data module's signal; the next click selects
    // from the source's updated copies.
    m_dm.LikeInstagramMedia(photo->id, m_selection.dataSourceGuid, !photo->user_has_liked);
}

// Follow passes true and Following passes false; without an Instagram photo nothing happens.
void DesktopMenu::SetInstagramFollow(bool follow) {
    if (const TInstagramPhoto* photo = m_selection.InstagramPhoto())
        m_dm.SetInstagramFollow(photo->user, m_selection.dataSourceGuid, follow);
}

// Opens only when the selection is an Instagram photo and the window gave a details callback.
void DesktopMenu::OpenInstagramDetails(InstagramDetailsPage page) {
    if (m_selection.InstagramPhoto() && m_actions.instagramDetails)
        m_actions.instagramDetails(page);
}

// Minimizes first, then opens the file with its default application.
void DesktopMenu::OpenPhotoFile() {
    const QString file = m_selection.PhotoFile(m_dm);
    if (file.isEmpty()) return;
    Run(m_actions.minimize);
    QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

void DesktopMenu::RevealPhotoFile() {
    const QString file = m_selection.PhotoFile(m_dm);
    if (file.isEmpty()) return;
    Run(m_actions.minimize);
    // The file manager shows the file selected in its folder; without one, the folder opens.
    if (!QFileInfo::exists(file) || !platform::ShowFileInFileManager(file))
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(file).absolutePath()));
}

// The dialog suggests the photo's file name; cancelling gives an empty target and nothing is
// copied.
void DesktopMenu::SavePhotoAs() {
    const QString file = m_selection.PhotoFile(m_dm);
    if (file.isEmpty()) return;
    QWidget* owner = m_actions.owner ? m_actions.owner() : nullptr;
    const QString target = QFileDialog::getSaveFileName(owner, {}, QFileInfo(file).fileName());
    if (target.isEmpty()) return;
    // The dialog asked before replacing a file; still, only a whole copy replaces it, and never
    // the photo itself.
    const char* message = nullptr;
    // A successful copy returns silently; the other two outcomes fall through to a warning naming
    // the target.
    switch (platform::CopyFileAtomically(file, target)) {
        case platform::CopyOutcome::Copied:
            return;
        case platform::CopyOutcome::SameFile:
            message = "Messages.SaveAsOntoItself";
            break;
        case platform::CopyOutcome::Failed:
            message = "Messages.SaveAsFailed";
            break;
    }
    QMessageBox::warning(owner, m_dm.Identity().applicationTitle,
                         Text(QLatin1String(message), {QStringLiteral("<#path>=") + target}));
}

/*
 * Keeps what the post-photo window shows: the accounts, a copy of the chosen one, and the list of
 * its albums that accept uploads. The AddPhotoToFacebook settings section is read and written
 * directly on each change. SetAccounts comes first, then ChooseAccount, typically with
 * StartAccountIndex; SetAlbums later fills both the copy and the matching entry in m_accounts.
 * Both ChooseAccount and SetAlbums rebuild m_albums and reset the chosen row. AlbumToSelect picks
 * the row to show, and ChooseAlbum records it as defaultObject_id.
 */
#include "AddPhotoToFacebookModel.h"

#include "SettingsFacade.h"

namespace {

const QString Section = QStringLiteral("AddPhotoToFacebook");
const QString RememberValue = QStringLiteral("Remember");
const QString UidValue = QStringLiteral("defaultUid");
const QString AlbumValue = QStringLiteral("defaultObject_id");
const QString MessageValue = QStringLiteral("message");
// The stored text meaning nothing chosen, the default for both defaultUid and defaultObject_id.
const QString NoChoice = QStringLiteral("0");

int IndexOf(const QList<AlbumListEntry>& albums, const QString& objectId) {
    // An empty id never matches, so an empty createdId or previousId falls through to the next
    // candidate.
    if (objectId.isEmpty()) return -1;
    for (int row = 0; row < albums.size(); ++row)
        if (albums[row].objectId == objectId) return row;
    return -1;
}

}  // namespace

AddPhotoToFacebookModel::AddPhotoToFacebookModel(SettingsFacade& settings) : m_settings(settings) {}

bool AddPhotoToFacebookModel::Remember() const {
    // Remember counts as on while the setting has never been written.
    return m_settings.ReadBool(Section, RememberValue, true);
}

void AddPhotoToFacebookModel::SetRemember(bool remember) {
    m_settings.WriteBool(Section, RememberValue, remember);
}

QString AddPhotoToFacebookModel::StartMessage() const {
    return Remember() ? m_settings.ReadString(Section, MessageValue, {}) : QString();
}

void AddPhotoToFacebookModel::MessageChanged(const QString& text) {
    // With Remember off, edits are not written, so the last remembered message stays stored.
    if (Remember()) m_settings.WriteString(Section, MessageValue, text);
}

void AddPhotoToFacebookModel::SetAccounts(const TFacebookAccounts& accounts) {
    m_accounts = accounts;
}

QStringList AddPhotoToFacebookModel::AccountNames() const {
    QStringList names;
    for (const TFacebookAccount& account : m_accounts) names << account.name;
    return names;
}

int AddPhotoToFacebookModel::StartAccountIndex() const {
    const QString uid = m_settings.ReadString(Section, UidValue, NoChoice);
    for (int i = 0; i < m_accounts.size(); ++i)
        if (QString::number(m_accounts[i].uid) == uid) return i;
    return m_accounts.isEmpty() ? -1 : 0;
}

void AddPhotoToFacebookModel::ChooseAccount(int index) {
    // An out-of-range index, such as -1, is ignored and leaves the previous account and album list
    // in place.
    if (index < 0 || index >= m_accounts.size()) return;
    // A copy, which is why SetAlbums writes the albums into the matching entry of m_accounts too:
    // choosing this account again later keeps them.
    m_account = m_accounts[index];
    m_settings.WriteString(Section, UidValue, QString::number(m_account->uid));
    BuildAlbumList();
}

const TFacebookAccount* AddPhotoToFacebookModel::Account() const {
    return m_account ? &*m_account : nullptr;
}

void AddPhotoToFacebookModel::SetAlbums(const TFacebookAlbums& albums) {
    if (!m_account) return;
    m_account->albums = albums;
    for (TFacebookAccount& account : m_accounts)
        if (account.uid == m_account->uid) account.albums = albums;
    BuildAlbumList();
}

void AddPhotoToFacebookModel::BuildAlbumList() {
    m_albums.clear();
    // Every rebuild drops the chosen row, so ChosenAlbumId is empty until ChooseAlbum runs again.
    m_chosenAlbum = -1;
    if (!m_account) return;
    for (const TFacebookAlbum& album : m_account->albums)
        if (album.can_upload)
            m_albums.append({album.object_id,
                             QStringLiteral("%1 (%2)").arg(album.name).arg(album.photo_count)});
}

int AddPhotoToFacebookModel::AlbumToSelect(const QString& createdId,
                                           const QString& previousId) const {
    // createdId is tried before previousId, so a freshly made album wins over the earlier
    // selection.
    for (const QString& id : {createdId, previousId}) {
        const int row = IndexOf(m_albums, id);
        if (row >= 0) return row;
    }
    const QString stored = m_settings.ReadString(Section, AlbumValue, NoChoice);
    if (stored != NoChoice) {
        const int row = IndexOf(m_albums, stored);
        if (row >= 0) return row;
    }
    return m_albums.isEmpty() ? -1 : 0;
}

void AddPhotoToFacebookModel::ChooseAlbum(int row) {
    if (row < 0 || row >= m_albums.size()) return;
    m_chosenAlbum = row;
    m_settings.WriteString(Section, AlbumValue, m_albums[row].objectId);
}

QString AddPhotoToFacebookModel::ChosenAlbumId() const {
    // m_albums changes only in BuildAlbumList, which resets m_chosenAlbum to -1, and ChooseAlbum
    // checks the range, so the index is always valid here.
    return m_chosenAlbum >= 0 ? m_albums[m_chosenAlbum].objectId : QString();
}

#pragma once

#include "FacebookRecords.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class SettingsFacade;

// One album of the list: the albums that accept uploads, shown as name + " (" + count + ")".
struct AlbumListEntry {
    QString objectId;
    QString text;
};

// What the post-photo window shows and keeps, without the window: the accounts, the albums of the
// chosen one that accept uploads, and the AddPhotoToFacebook settings (Remember, defaultUid,
// defaultObject_id, message), each written the moment it changes.
class AddPhotoToFacebookModel {
public:
    explicit AddPhotoToFacebookModel(SettingsFacade& settings);

    bool Remember() const;
    void SetRemember(bool remember);
    // The remembered message while Remember is on; empty otherwise.
    QString StartMessage() const;
    // Kept as the remembered message only while Remember is on.
    void MessageChanged(const QString& text);

    // The accounts, in the order given; the index to start with is the account of defaultUid,
    // else the first (-1 without accounts).
    void SetAccounts(const TFacebookAccounts& accounts);
    QStringList AccountNames() const;
    int StartAccountIndex() const;
    // Takes a copy of the account at the index and stores its uid as defaultUid; the album list
    // then holds the albums the copy has.
    void ChooseAccount(int index);
    // The chosen account; none before one is chosen.
    const TFacebookAccount* Account() const;

    // The albums of the chosen account, as read from Facebook; AlbumsKnown from then on.
    void SetAlbums(const TFacebookAlbums& albums);
    bool AlbumsKnown() const { return m_account && !m_account->albums.isEmpty(); }
    const QList<AlbumListEntry>& Albums() const { return m_albums; }
    // The row to select: the album just created, else the one selected before, else the one of
    // defaultObject_id (when not "0"), else the first; -1 for an empty list.
    int AlbumToSelect(const QString& createdId = {}, const QString& previousId = {}) const;
    // Stores the album at the row as defaultObject_id.
    void ChooseAlbum(int row);
    // The chosen album's object id; empty when none is chosen.
    QString ChosenAlbumId() const;

private:
    void BuildAlbumList();

    SettingsFacade& m_settings;
    TFacebookAccounts m_accounts;
    std::optional<TFacebookAccount> m_account;
    QList<AlbumListEntry> m_albums;
    int m_chosenAlbum = -1;
};

#pragma once

#include "AddPhotoToFacebookModel.h"
#include "ServiceRequests.h"

#include <QDialog>
#include <QPointer>
#include <QString>

class PhotoPreview;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class TDM;

// Posts a photo file to one of the user's Facebook albums with a message. Shows the photo, the
// accounts, the albums of the chosen account that accept uploads and the message; the album list
// is read, an album created and the photo uploaded on workers, behind a bar with Cancel. The
// window closes once Facebook has the photo; when it does not take it, the window stays with what
// was typed and says why. Not modal: several can be open at once, each freeing itself on close.
class TFormAddPhotoToFacebook : public QDialog {
    Q_OBJECT
public:
    TFormAddPhotoToFacebook(TDM& dm, const QString& photoFile, QWidget* parent = nullptr);
    ~TFormAddPhotoToFacebook() override;

    // The window on the photo, centred on the monitor under the mouse pointer and shown.
    static TFormAddPhotoToFacebook* Open(TDM& dm, const QString& photoFile);

    AddPhotoToFacebookModel& Model() { return m_model; }
    PhotoPreview* Preview() const { return m_preview; }
    QLabel* Status() const { return m_status; }
    QProgressBar* Progress() const { return m_progress; }
    // A list, a creation or an upload runs.
    bool Busy() const { return m_worker != nullptr; }

    void ButtonPostClick();
    void ButtonRefreshAlbumsClick();
    void ButtonCreateAlbumClick();

signals:
    // The upload ended: Facebook has the photo (the window closes), or it does not.
    void posted(bool ok);
    // A read of the album list ended, well or not.
    void albumsRefreshed();

protected:
    void reject() override;

private:
    void AccountChanged(int index);
    void ShowAlbums(const QString& createdId, const QString& previousId);
    void SetBusy(bool busy, bool withProgress);
    void Say(const QString& text);
    QString Text(const char* key, const QStringList& placeholders = {}) const;
    void UpdateButtons();

    TDM& m_dm;
    const QString m_photoFile;
    AddPhotoToFacebookModel m_model;
    QString m_createdAlbumId;
    PhotoPreview* m_preview;
    QComboBox* m_accounts;
    QListWidget* m_albums;
    QPlainTextEdit* m_message;
    QCheckBox* m_remember;
    QPushButton* m_createAlbum;
    QPushButton* m_refreshAlbums;
    QPushButton* m_post;
    QPushButton* m_cancel;
    QLabel* m_status;
    QProgressBar* m_progress;
    ServiceRequests m_requests;
    QPointer<ServiceRequestThread> m_worker;
};

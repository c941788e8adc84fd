#pragma once

#include "ServiceRequests.h"

#include <QDialog>
#include <QPointer>
#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class TDM;

// Creates a Facebook album for an account: its name (required) and a description. Create runs
// the request on a worker behind a busy bar with Cancel; the window ends with OK and the new
// album's id once Facebook made it, and stays with what was typed, saying why, when it did not.
class TFormFacebookCreateNewAlbum : public QDialog {
    Q_OBJECT
public:
    TFormFacebookCreateNewAlbum(TDM& dm, const QString& accessToken, QWidget* parent = nullptr);
    ~TFormFacebookCreateNewAlbum() override;

    // The id of the album made; empty until then.
    const QString& NewAlbumId() const { return m_newAlbumId; }
    QLabel* Status() const { return m_status; }
    bool Busy() const { return m_worker != nullptr; }

    void ButtonCreateNewAlbumClick();

protected:
    void reject() override;

private:
    void SetBusy(bool busy);
    void Say(const QString& text);

    TDM& m_dm;
    const QString m_accessToken;
    QString m_newAlbumId;
    QLineEdit* m_name;
    QPlainTextEdit* m_message;
    QLabel* m_status;
    QProgressBar* m_busyBar;
    QPushButton* m_create;
    QPushButton* m_cancel;
    ServiceRequests m_requests;
    QPointer<ServiceRequestThread> m_worker;
};

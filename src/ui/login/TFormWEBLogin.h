#pragma once

#include "AccountSignIn.h"

#include <QWidget>

class QLabel;
class QStackedLayout;
class QWebEngineProfile;
class QWebEngineView;
class LoginWebPage;
class RefusedScheme;
class TLanguageTable;
struct ProductIdentity;

// The sign-in window: the service's own pages in a browser whose cookies and storage live only
// as long as the window's profile (off the record). The steps live in AccountSignIn; the window
// shows the pages, the status text while an exchange runs, and the outcome. After an account is
// added, Yes starts again in a fresh profile, signed out of the service without asking it to.
// Closing the window at any time writes nothing that has not been written yet.
class TFormWEBLogin : public QWidget {
    Q_OBJECT
public:
    TFormWEBLogin(const TLanguageTable& languages, const ProductIdentity& identity,
                  SignInService service, QWidget* parent = nullptr);
    ~TFormWEBLogin() override;

    AccountSignIn& SignIn() { return m_signIn; }
    QWebEngineView* Browser() const { return m_browser; }
    // The status text is shown in place of the browser.
    bool ShowsStatus() const;

signals:
    void accountAdded(SignInService service, const QString& accountId);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString Text(const QString& suffix, const QStringList& placeholders = {}) const;
    // A new off-the-record profile and page in the browser; the old ones, with every cookie and
    // stored item of the last sign-in, are gone.
    void NewBrowserSession();
    void ReleaseBrowserSession();
    void ShowStatus(bool status);
    void Added(const AccountSignIn::Added& account);
    void Failed();

    const TLanguageTable& m_languages;
    AccountSignIn m_signIn;
    bool m_started = false;
    QStackedLayout* m_stack = nullptr;
    QWebEngineView* m_browser = nullptr;
    QLabel* LabelStatus = nullptr;
    QWebEngineProfile* m_profile = nullptr;
    LoginWebPage* m_page = nullptr;
    RefusedScheme* m_closeScheme;
};

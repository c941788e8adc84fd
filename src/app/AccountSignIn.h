#pragma once

#include "LoginRedirect.h"
#include "SignInExchange.h"
#include "SignInPages.h"
#include "StoredTokenCipher.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <atomic>
#include <functional>
#include <memory>

class QThread;

// The steps of adding an account, as the sign-in window drives them but without the browser:
// it names the page to open, judges every address the browser is about to open, runs the
// exchanges on a worker of its own (one at a time, bounded in time) and writes the account.
// Main thread only; the worker hands its result back queued, and a result that arrives after the
// sign-in ended (the window closed) is dropped with it: nothing is written then.
class AccountSignIn : public QObject {
    Q_OBJECT
public:
    // What the window tells the user and the program once an account is written.
    struct Added {
        SignInService service = SignInService::Facebook;
        QString id;         // the account's key name: uid, id or user id
        QString name;       // Facebook's name, Instagram's username, Twitter's screen name
        QString full_name;  // Instagram only
    };
    enum class Navigation { Open, Refuse };

    AccountSignIn(SignInService service, const QString& userAgent, StoredTokenCipher cipher,
                  QObject* parent = nullptr);
    // Asks a running exchange to stop and waits for it (its requests are bounded).
    ~AccountSignIn() override;

    SignInService Service() const { return m_service; }
    // The page the service comes back to ("login-success.php" for Facebook and Twitter).
    QUrl RedirectPage() const { return m_redirectPage; }

    // Begins a sign-in, also after an account was added: a new state and the service's
    // sign-in page through openPage. Twitter first asks for a request token behind working();
    // without one the sign-in fails.
    void Start();
    // Whether the browser may open the target: web pages only. "internalcmd://close/" asks to
    // close; the redirect page is refused, and its code (or verifier) starts the exchange
    // behind working(), or fails at once when it is missing or the state differs.
    Navigation OnNavigation(const QUrl& target);
    // An exchange runs.
    bool Busy() const { return m_busy; }

signals:
    void openPage(const QUrl& address);
    void working();
    void added(const AccountSignIn::Added& account);
    void failed();
    void closeRequested();

private:
    // Runs the step on the worker and hands its outcome to done on this thread.
    template <class Outcome>
    void RunStep(std::function<Outcome(const SignInLimits&)> step,
                 std::function<void(const Outcome&)> done);
    void Exchange(const QUrl& redirect);
    void Finish(bool written, Added account);
    void JoinWorker();

    SignInService m_service;
    QString m_userAgent;
    StoredTokenCipher m_cipher;
    QUrl m_redirectPage;
    QString m_state;
    OAuthCredentials m_requestToken;
    bool m_busy = false;
    std::atomic<bool> m_stop{false};
    std::unique_ptr<QThread> m_worker;
};

/*
 * Drives one account sign-in for the window's browser. Start picks a fresh state and names the
 * service's sign-in page, and OnNavigation judges each address the browser is about to open. A
 * redirect back to the login page hands its code or verifier to Exchange. Network steps go through
 * RunStep, which runs them one at a time on a worker thread and posts the outcome back to this
 * thread. There the done handler writes the account, and Finish reports added or failed. m_busy
 * holds from the start of a step until its outcome is delivered, and both Start and a redirect are
 * ignored while it is set.
 */
#include "AccountSignIn.h"

#include "ServiceCredentials.h"
#include "SignedInAccounts.h"

#include <QThread>

namespace {

const QString CloseCommand = QStringLiteral("internalcmd://close/");

// What a sign-in page may open: web pages and what they make of themselves, never a file or a
// program of the computer.
bool IsWebPage(const QUrl& target) {
    // The scheme is lower-cased before the lookup, so "HTTPS" passes like "https", and any scheme
    // outside this list, such as file, is refused.
    static const QStringList Schemes = {QStringLiteral("http"), QStringLiteral("https"),
                                        QStringLiteral("about"), QStringLiteral("data"),
                                        QStringLiteral("blob")};
    return Schemes.contains(target.scheme().toLower());
}

}  // namespace

AccountSignIn::AccountSignIn(SignInService service, const QString& userAgent,
                             StoredTokenCipher cipher, QObject* parent)
    : QObject(parent),
      m_service(service),
      m_userAgent(userAgent),
      m_cipher(std::move(cipher)),
      m_redirectPage(LoginRedirectPage(service)) {}

AccountSignIn::~AccountSignIn() {
    // The flag is set before the join so that a step which checks its limits can give up early
    // instead of running to its bound.
    m_stop = true;
    JoinWorker();
}

void AccountSignIn::JoinWorker() {
    // This leaves m_worker empty, so a second call, or a call when no step ever started, only
    // waits on nothing.
    if (m_worker) m_worker->wait();
    m_worker.reset();
}

template <class Outcome>
void AccountSignIn::RunStep(std::function<Outcome(const SignInLimits&)> step,
                            std::function<void(const Outcome&)> done) {
    // Only one QThread is owned at a time, and replacing it without this wait would destroy a
    // thread that may still be running.
    JoinWorker();  // the last one has handed its outcome over already
    m_busy = true;
    emit working();
    m_worker.reset(QThread::create([this, step = std::move(step), done = std::move(done)] {
        // The step gets only a pointer to the atomic stop flag, which the destructor sets from the
        // main thread.
        const Outcome outcome = step(SignInLimits{.stop = &m_stop});
        // The outcome is captured by value and delivered queued on this object's thread, so m_busy
        // and done are only touched on the main thread.
        QMetaObject::invokeMethod(
            this,
            [this, done, outcome] {
                m_busy = false;
                done(outcome);
            },
            Qt::QueuedConnection);
    }));
    m_worker->start();
}

void AccountSignIn::Start() {
    // A Start during a running exchange is ignored rather than replacing that exchange's state.
    if (m_busy) return;
    // After the new state and the cleared token, a leftover redirect from an earlier attempt no
    // longer matches. The code check compares the state, and a Twitter redirect fails while the
    // token key is empty.
    m_state = NewLoginState();
    m_requestToken = {};
    if (m_service != SignInService::Twitter) {
        // Facebook and Instagram need no network step here: the address is built from the client
        // id, state and scope and opened at once.
        const QString clientId = ServiceCredentialValue(m_service == SignInService::Facebook
                                                            ? ServiceCredential::FacebookAppId
                                                            : ServiceCredential::InstagramClientId);
        emit openPage(QUrl(SignInAddress(m_service, clientId, m_redirectPage.toString(), m_state,
                                         SignInScope(m_service))));
        return;
    }
    // Twitter needs a request token first. The callback string is copied into the step so that the
    // worker reads no member.
    RunStep<std::optional<TwitterAuthorization>>(
        [callback = m_redirectPage.toString()](const SignInLimits& limits) {
            return StartTwitterSignIn(callback, limits);
        },
        [this](const std::optional<TwitterAuthorization>& authorization) {
            if (!authorization) {
                emit failed();
                return;
            }
            m_requestToken = authorization->requestToken;
            emit openPage(QUrl(authorization->address));
        });
}

AccountSignIn::Navigation AccountSignIn::OnNavigation(const QUrl& target) {
    // Lower-casing the whole address makes the close command match in any letter case.
    if (target.toString().toLower() == CloseCommand) {
        // The call is queued so that the window gets Refuse back before it reacts to the close
        // request.
        QMetaObject::invokeMethod(this, &AccountSignIn::closeRequested, Qt::QueuedConnection);
        return Navigation::Refuse;
    }
    if (!IsLoginRedirect(target, m_redirectPage))
        return IsWebPage(target) ? Navigation::Open : Navigation::Refuse;
    // The answer is read here and never reaches the product's host.
    if (!m_busy) Exchange(target);
    // The redirect is refused in every case, and a redirect that arrives while a step runs starts
    // no second exchange.
    return Navigation::Refuse;
}

void AccountSignIn::Exchange(const QUrl& redirect) {
    // These copies let the step lambdas capture strings by value instead of reading members on the
    // worker.
    const QString redirectAddress = m_redirectPage.toString();
    const QString userAgent = m_userAgent;
    switch (m_service) {
        case SignInService::Facebook: {
            // The code is empty when the redirect carries none or its state differs from m_state,
            // and that case falls through to failed below.
            const auto code = AuthorizationCode(redirect, m_state);
            if (!code) break;
            RunStep<std::optional<FacebookSignedIn>>(
                [=, code = *code](const SignInLimits& limits) {
                    return CompleteFacebookSignIn(code, redirectAddress, userAgent, limits);
                },
                [this](const std::optional<FacebookSignedIn>& account) {
                    // An account that came back but could not be written is reported as failed,
                    // just like a failed exchange.
                    Finish(account && WriteFacebookAccount(*account, m_cipher),
                           account ? Added{SignInService::Facebook, account->uid, account->name, {}}
                                   : Added{});
                });
            return;
        }
        case SignInService::Instagram: {
            const auto code = AuthorizationCode(redirect, m_state);
            if (!code) break;
            RunStep<std::optional<InstagramSignedIn>>(
                [=, code = *code](const SignInLimits& limits) {
                    return CompleteInstagramSignIn(code, redirectAddress, userAgent, limits);
                },
                [this](const std::optional<InstagramSignedIn>& account) {
                    Finish(account && WriteInstagramAccount(*account, m_cipher),
                           account ? Added{SignInService::Instagram, account->id, account->username,
                                           account->full_name}
                                   : Added{});
                });
            return;
        }
        case SignInService::Twitter: {
            const auto verifier = TwitterVerifier(redirect, m_requestToken.key);
            // An empty request token key, as left by Start, fails even when a verifier was found.
            if (!verifier || m_requestToken.key.isEmpty()) break;
            RunStep<std::optional<TwitterAccess>>(
                [=, token = m_requestToken, verifier = *verifier](const SignInLimits& limits) {
                    return CompleteTwitterSignIn(token, verifier, userAgent, limits);
                },
                [this](const std::optional<TwitterAccess>& access) {
                    Finish(access && WriteTwitterAccount(*access, m_cipher),
                           access ? Added{SignInService::Twitter,
                                          QString::number(access->user_id),
                                          access->screen_name,
                                          {}}
                                  : Added{});
                });
            return;
        }
    }
    // A redirect without a code or verifier, or with another state: the sign-in failed.
    QMetaObject::invokeMethod(this, &AccountSignIn::failed, Qt::QueuedConnection);
}

// This is the one place where an exchange emits added or failed; added carries the id and names
// that the done handler built.
void AccountSignIn::Finish(bool written, Added account) {
    if (written)
        emit added(account);
    else
        emit failed();
}

#pragma once

#include "FakeWebService.h"

#include <QString>

#include <mutex>

// A service's OAuth sign-in dialog on 127.0.0.1, one click to sign in: a GET of the dialog path
// answers a page with one link, "allow", and sets a session cookie. Following the link, the fake
// redirects (302) to the redirect_uri it was given, with a code and the state it got, or as
// asked: another state, no code, or the service's error answer. Point the login address of the
// service (TILEVISTA_FACEBOOK_LOGIN_ADDRESS, TILEVISTA_INSTAGRAM_LOGIN_ADDRESS) at Address().
class FakeOAuthPage {
public:
    enum class Reply { Code, WrongState, NoCode, Error };
    static constexpr const char* Code = "code-of-the-fake";
    static constexpr const char* SessionCookie = "fake_session=signed-in";

    // dialogPath: "/dialog/oauth" (Facebook) or "/oauth/authorize/" (Instagram).
    explicit FakeOAuthPage(const QString& dialogPath);

    QString Address() const { return m_web.Address(QStringLiteral("/")); }
    void SetReply(Reply reply);
    // The dialog sends the browser on at once, as if the user had clicked: for tests that drive
    // the program from outside.
    void AllowAtOnce();
    QList<FakeRequest> Requests() const { return m_web.Requests(); }
    // The requests of the dialog page, and how many of them carried the session cookie.
    int DialogRequests() const;
    int DialogRequestsWithSession() const;

private:
    FakeResponse Dialog(const FakeRequest& request) const;
    FakeResponse Allow(const FakeRequest& request) const;

    QString m_dialogPath;
    FakeWebService m_web;
    mutable std::mutex m_mutex;
    Reply m_reply = Reply::Code;
    bool m_allowAtOnce = false;
};

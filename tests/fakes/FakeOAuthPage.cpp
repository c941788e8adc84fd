/*
 * Serves a sign-in dialog and an /allow step on the embedded FakeWebService, enough for a client
 * to go through an authorization-code redirect. The dialog page links to /allow, carrying the
 * redirect_uri and state it was given, and /allow redirects back to that redirect_uri with a query
 * chosen by the current Reply. Reply and the allow-at-once switch are shared between the setters
 * and the responders under m_mutex, and the dialog counters read the request log.
 */
#include "FakeOAuthPage.h"

#include <QUrl>
#include <QUrlQuery>

namespace {

// Request targets hold the path and query as sent, so the URL is parsed from them alone.
QUrlQuery QueryOf(const FakeRequest& request) {
    return QUrlQuery(QUrl(QString::fromUtf8(request.target)));
}

QString PathOf(const FakeRequest& request) {
    return QUrl(QString::fromUtf8(request.target)).path();
}

}  // namespace

FakeOAuthPage::FakeOAuthPage(const QString& dialogPath) : m_dialogPath(dialogPath) {
    m_web.Respond(dialogPath, [this](const FakeRequest& request) { return Dialog(request); });
    m_web.Respond(QStringLiteral("/allow"),
                  [this](const FakeRequest& request) { return Allow(request); });
}

void FakeOAuthPage::SetReply(Reply reply) {
    const std::lock_guard lock(m_mutex);
    m_reply = reply;
}

void FakeOAuthPage::AllowAtOnce() {
    const std::lock_guard lock(m_mutex);
    m_allowAtOnce = true;
}

// Counts by path only, so dialog requests with different queries all count.
int FakeOAuthPage::DialogRequests() const {
    int count = 0;
    for (const FakeRequest& request : m_web.Requests())
        if (PathOf(request) == m_dialogPath) ++count;
    return count;
}

// Counts dialog requests whose Cookie header contains the session cookie this page sets, that is,
// visits after a dialog page has been served.
int FakeOAuthPage::DialogRequestsWithSession() const {
    int count = 0;
    for (const FakeRequest& request : m_web.Requests())
        if (PathOf(request) == m_dialogPath && request.Header("Cookie").contains(SessionCookie))
            ++count;
    return count;
}

FakeResponse FakeOAuthPage::Dialog(const FakeRequest& request) const {
    // The link carries what the dialog was given, so that the redirect can be built from it.
    const QUrlQuery query = QueryOf(request);
    const auto given = [&query](const QString& name) {
        return QUrl::toPercentEncoding(query.queryItemValue(name, QUrl::FullyDecoded));
    };
    const QByteArray link = "/allow?redirect_uri=" + given(QStringLiteral("redirect_uri")) +
                            "&state=" + given(QStringLiteral("state"));
    {
        const std::lock_guard lock(m_mutex);
        // With allow-at-once the sign-in page is skipped and the client goes straight to /allow,
        // and no session cookie is set.
        if (m_allowAtOnce) return FakeResponse::RedirectTo(link);
    }
    // The href escapes & as &amp; for HTML; the session cookie is set only on this page.
    return {.headers = {{"Content-Type", "text/html; charset=utf-8"},
                        {"Set-Cookie", QByteArray(SessionCookie) + "; Path=/"}},
            .body =
                "<!DOCTYPE html><html><head><title>Sign in</title></head><body>"
                "<h1>Sign in to the fake service</h1><a id=\"allow\" href=\"" +
                QByteArray(link).replace("&", "&amp;") + "\">Allow</a></body></html>"};
}

FakeResponse FakeOAuthPage::Allow(const FakeRequest& request) const {
    const QUrlQuery query = QueryOf(request);
    // With Reply::WrongState and state "s1", the client gets the code plus state "anothers1", so
    // the returned state no longer matches the one sent.
    QUrl redirect(query.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
    const QString state = query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    Reply reply;
    {
        const std::lock_guard lock(m_mutex);
        reply = m_reply;
    }
    QUrlQuery answer;
    switch (reply) {
        case Reply::Code:
            answer.addQueryItem(QStringLiteral("code"), QLatin1String(Code));
            answer.addQueryItem(QStringLiteral("state"), state);
            break;
        case Reply::WrongState:
            answer.addQueryItem(QStringLiteral("code"), QLatin1String(Code));
            answer.addQueryItem(QStringLiteral("state"), QStringLiteral("another") + state);
            break;
        case Reply::NoCode:
            answer.addQueryItem(QStringLiteral("state"), state);
            break;
        case Reply::Error:
            answer.addQueryItem(QStringLiteral("error"), QStringLiteral("access_denied"));
            answer.addQueryItem(QStringLiteral("state"), state);
            break;
    }
    // setQuery replaces any query the redirect_uri already had with the answer built above.
    redirect.setQuery(answer);
    return FakeResponse::RedirectTo(redirect.toEncoded());
}

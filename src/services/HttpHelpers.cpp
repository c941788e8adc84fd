/*
 * Builds the request shapes the service code uses and performs each one at once through
 * HttpClient::Perform. ServiceClientRequest sets the shared options that HttpPostForm,
 * HttpPostMultipart and HttpDelete use, while HttpGet builds its own request with other defaults.
 * HttpPostFormText only splits its text into lines and passes them to HttpPostForm. AnswerText
 * then chooses which body a worker parses.
 */
#include "HttpHelpers.h"

#include "HttpClient.h"

#include <QRegularExpression>

// totalTimeoutMs and stopFlag keep the HttpRequest defaults, so the request is bounded by
// DefaultTotalTimeoutMs and cannot be cancelled unless the caller sets stopFlag.
HttpRequest ServiceClientRequest(HttpMethod method, const QString& address,
                                 const QString& userAgent) {
    HttpRequest request;
    request.method = method;
    request.address = address;
    request.userAgent = userAgent;
    request.readTimeoutMs = DefaultReadTimeoutMs;
    request.followRedirects = true;
    return request;
}

// This request is built without ServiceClientRequest, so it has the longer read time-out and does
// not follow redirects; its total bound and stop flag come from the caller's RequestBound.
HttpResponse HttpGet(const QString& address, const QString& userName, const QString& userAgent,
                     const QStringList& headerLines, const QString& password,
                     const RequestBound& bound) {
    HttpRequest request;
    request.method = HttpMethod::Get;
    request.address = address;
    request.readTimeoutMs = GetHelperReadTimeoutMs;
    request.followRedirects = false;
    request.userName = userName;
    request.password = password;
    request.headerLines = headerLines;
    request.userAgent = userAgent;
    request.totalTimeoutMs = bound.totalTimeoutMs;
    request.stopFlag = bound.stopFlag;
    return HttpClient::Perform(request);
}

HttpResponse HttpPostForm(const QString& address, const QStringList& lines,
                          const QString& userAgent) {
    HttpForm form;
    for (const QString& line : lines) {
        // The split is at the first "=" only: "a=b=c" gives name "a" and value "b=c", and "flag"
        // gives name "flag" with an empty value. Duplicate names are kept in order.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        form.append(equals < 0 ? HttpFormField{line, {}}
                               : HttpFormField{line.left(equals), line.mid(equals + 1)});
    }
    HttpRequest request = ServiceClientRequest(HttpMethod::Post, address, userAgent);
    request.content = form;
    return HttpClient::Perform(request);
}

HttpResponse HttpPostFormText(const QString& address, const QString& pairs,
                              const QString& userAgent) {
    // The regex is built once and shared by all calls. "\r\n" comes before "\r" in the
    // alternation, so a CRLF counts as one separator: "a=1&b=2\r\nc" gives the three lines "a=1",
    // "b=2" and "c".
    static const QRegularExpression separators(QStringLiteral("&|\\r\\n|\\r|\\n"));
    return HttpPostForm(address, pairs.split(separators, Qt::SkipEmptyParts), userAgent);
}

HttpResponse HttpPostMultipart(const QString& address, const HttpMultipart& parts,
                               const QString& userAgent) {
    HttpRequest request = ServiceClientRequest(HttpMethod::Post, address, userAgent);
    request.content = parts;
    return HttpClient::Perform(request);
}

HttpResponse HttpDelete(const QString& address, const QString& userAgent) {
    return HttpClient::Perform(ServiceClientRequest(HttpMethod::Delete, address, userAgent));
}

// A transport failure (status 0), a 1xx status, and any 2xx other than 200 (a 204, for example)
// all give an empty text.
QByteArray AnswerText(const HttpResponse& response) {
    if (response.status == 200 || response.status >= 300) return response.body;
    return {};
}

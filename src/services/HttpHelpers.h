#pragma once

#include "HttpRequest.h"
#include "HttpResponse.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The one-shot requests every service client and source builds on. They block (worker threads
// only) and report transport failures in the result instead of throwing: a failed request has
// status 0 and HttpResponse::failure set. An HTTP error status is an answer like any other,
// its body (the service's error text) in HttpResponse::body.

constexpr int GetHelperReadTimeoutMs = 20000;

// A request with the options of a service client: read time-out 10 s (callers may raise it),
// redirects followed, the given user agent. Workers add their stop flag before performing it.
HttpRequest ServiceClientRequest(HttpMethod method, const QString& address,
                                 const QString& userAgent);

// GET with read time-out 20 s and redirects not followed; basic authentication when a user
// name is given; each header line added; the user agent sent when given; bounded as the caller
// says.
HttpResponse HttpGet(const QString& address, const QString& userName = {},
                     const QString& userAgent = {}, const QStringList& headerLines = {},
                     const QString& password = {}, const RequestBound& bound = {});

// POST of lines "name=value" (split at the first "=", a line without one is a name with an
// empty value) as an application/x-www-form-urlencoded form, with the service client's options.
HttpResponse HttpPostForm(const QString& address, const QStringList& lines,
                          const QString& userAgent);

// HttpPostForm of a text of pairs joined by "&", line breaks also separating pairs; empty
// pieces are dropped.
HttpResponse HttpPostFormText(const QString& address, const QString& pairs,
                              const QString& userAgent);

// POST of a multipart/form-data body, with the service client's options.
HttpResponse HttpPostMultipart(const QString& address, const HttpMultipart& parts,
                               const QString& userAgent);

// DELETE with the service client's options.
HttpResponse HttpDelete(const QString& address, const QString& userAgent);

// The text a worker parses as the answer of its own request: the body of a 200, the error body
// of an error status (300 and above); empty after a transport failure and for other statuses,
// which carry no error body.
QByteArray AnswerText(const HttpResponse& response);

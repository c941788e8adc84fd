#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <utility>

// Why a request got no complete answer.
enum class HttpFailure {
    None,
    TimedOut,       // the read or the total time-out ran out, or the transfer was too slow
    Cancelled,      // the request's stop flag was set
    ConnectFailed,  // refused or unreachable
    HostNotFound,
    TlsFailure,  // handshake failed or the certificate was not trusted
    BadAddress,  // malformed, or not http/https
    TooLarge,    // the body went, or was declared to go, beyond the request's size limit
    Other,
};

// A failed transfer has status 0 and neither headers nor body, so a status of 200 always
// comes with the whole body. HTTP error statuses are answers, not failures.
struct HttpResponse {
    int status = 0;
    QList<std::pair<QByteArray, QByteArray>> headers;  // of the last answer after redirects
    QByteArray body;
    HttpFailure failure = HttpFailure::None;
    QString errorText;

    bool Failed() const { return failure != HttpFailure::None; }
    // The first value of the header, the name compared without regard to case; empty when absent.
    QByteArray Header(QByteArrayView name) const;
    // The charset parameter of the Content-Type header, unquoted; empty when there is none.
    QByteArray Charset() const;
};

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <utility>

using FakeHeaders = QList<std::pair<QByteArray, QByteArray>>;

// How the fake web service answers one path.
struct FakeResponse {
    int status = 200;
    FakeHeaders headers{};  // sent besides Content-Length and Connection: close
    QByteArray body{};
    int delayMs = 0;  // silence before the status line
    // When above 0 the body goes out in pieces of this size, pieceIntervalMs apart, so a test can
    // act in the middle of a transfer or let the server fall silent after the first piece.
    int pieceBytes = 0;
    int pieceIntervalMs = 0;
    // When set, the body goes out again and again, as fast as the client takes it, until the
    // client goes away: an answer without end, sent without a Content-Length.
    bool endless = false;
    // When 0 or above, the Content-Length sent in place of the body's own size.
    qint64 declaredLength = -1;
    // When set, a request without exactly these basic-auth credentials gets 401 instead.
    QString user{};
    QString password{};

    static FakeResponse RedirectTo(const QByteArray& location) {
        return {.status = 302, .headers = {{"Location", location}}};
    }
};

// One request as the fake web service received it.
struct FakeRequest {
    QByteArray method;
    QByteArray target;  // path with query, as sent
    FakeHeaders headers;
    QByteArray body;

    // The first value of the header, the name compared without regard to case; empty when absent.
    QByteArray Header(QByteArrayView name) const {
        for (const auto& [key, value] : headers)
            if (name.compare(key, Qt::CaseInsensitive) == 0) return value;
        return {};
    }
};

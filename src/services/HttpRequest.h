#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <variant>

enum class HttpMethod { Get, Post, Delete };

// One name=value pair of an application/x-www-form-urlencoded body.
struct HttpFormField {
    QString name;
    QString value;
};

// One part of a multipart/form-data body: a plain field, or a file when fileName is set.
struct HttpPart {
    QString name{};
    QByteArray value{};
    QString fileName{};
    QString contentType{};
};

// A body sent as given.
struct HttpRawBody {
    QByteArray bytes;
    QString contentType;
};

using HttpForm = QList<HttpFormField>;
using HttpMultipart = QList<HttpPart>;
// What a POST or DELETE sends; a GET sends nothing.
using HttpContent = std::variant<std::monostate, HttpRawBody, HttpForm, HttpMultipart>;

constexpr int DefaultReadTimeoutMs = 10000;
// Long enough for any answer of a service, short enough that a stuck server cannot hold a worker
// (and with it the shutdown) for long. Picture downloads, whose length depends on the picture and
// the line, have no total bound but a low-speed limit and their size limit instead.
constexpr int DefaultTotalTimeoutMs = 60000;
constexpr int NoTotalTimeout = 0;

// The largest answer a request takes in. Every body is held in memory whole, so an address that
// streams without end would otherwise take all of it. A feed, a service answer or an exported
// notes file is far below the first; a picture of any size worth showing below the second.
constexpr qint64 AnswerSizeLimitBytes = 32 * 1024 * 1024;
constexpr qint64 PictureSizeLimitBytes = 64 * 1024 * 1024;

// Everything one request needs. TLS always verifies the server's certificate against the
// system's authorities, plus extraCaFile or the file named by TILEVISTA_EXTRA_CA_FILE.
struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    QString address;
    QStringList headerLines;  // "Name: value"
    QString userAgent;        // none is sent when empty
    QString userName;         // basic authentication when not empty
    QString password;
    HttpContent content;
    bool followRedirects = true;
    // Longest time without a byte moving either way, connecting included; checked about once a
    // second while the line is silent.
    int readTimeoutMs = DefaultReadTimeoutMs;
    // Longest time for the whole request, redirects included; NoTotalTimeout for none.
    int totalTimeoutMs = DefaultTotalTimeoutMs;
    // When both are above 0, a request that moves fewer bytes either way than
    // lowSpeedBytesPerSecond on average over any of the windows of lowSpeedWindowMs that follow
    // one another from its start ends as timed out: a server that trickles a byte now and then
    // never trips the read time-out.
    int lowSpeedBytesPerSecond = 0;
    int lowSpeedWindowMs = 0;
    // An answer whose body is larger, or declares a larger Content-Length, ends as too large.
    qint64 sizeLimitBytes = AnswerSizeLimitBytes;
    QString extraCaFile;  // PEM file of an authority trusted besides the system's
    // Read on every progress step; once it is true the request ends as cancelled.
    const std::atomic<bool>* stopFlag = nullptr;
};

// What a caller bounds a request of a client by: its whole time and its stop request.
struct RequestBound {
    int totalTimeoutMs = DefaultTotalTimeoutMs;
    const std::atomic<bool>* stopFlag = nullptr;
};

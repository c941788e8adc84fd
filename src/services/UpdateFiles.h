#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <atomic>

// The update check's two files, the only ones the program ever takes from an update: the
// information file and the address list. Neither is a program file: on this system programs are
// updated by the package manager, which verifies signed packages, so an update only leads the
// user to its download page.

constexpr qint64 UpdateFileSizeLimitBytes = 64 * 1024;
constexpr int UpdateRequestTimeoutMs = 15000;
constexpr int MostPagesOpened = 5;

enum class UpdateFileFailure {
    None,
    Unreachable,  // no answer: refused, unknown host, TLS refused, timed out
    Missing,      // an answer without the file: any status but 200, too large, a refused address
};

struct UpdateFileAnswer {
    UpdateFileFailure failure = UpdateFileFailure::None;
    QByteArray body{};
};

// Whether the program may request the address at all: https, or plain http to the loopback
// (which only tests serve).
bool IsUpdateAddress(const QUrl& address);

// Whether a file named by an update is the address list the program takes: an update address
// on the data server's own scheme, host and port, without query or user, whose file name ends in
// "urls.txt" (case ignored).
bool IsAddressListOf(const QUrl& file, const QUrl& dataServer);

// GET of an update address within UpdateRequestTimeoutMs and UpdateFileSizeLimitBytes,
// redirects not followed. Blocks: worker threads only. An address that IsUpdateAddress refuses
// is never requested (Missing).
UpdateFileAnswer FetchUpdateFile(const QUrl& address, const QString& userAgent,
                                 const std::atomic<bool>* stopFlag);

// The pages an address list opens, in the order they open: from its last line to its first,
// each trimmed; only https addresses with a host and no user ("www." lines get "https://"), at
// most MostPagesOpened. Anything else (http, ftp, javascript:, words) is skipped.
QList<QUrl> PagesOfAddressList(const QByteArray& list);

#pragma once

#include "HttpRequest.h"

#include <QString>

#include <optional>

// The paths a Pinterest page stands for: the pinner's user name, and user/board when the page
// belongs to a board. Either may be empty.
struct PinterestPaths {
    QString pinner;
    QString board;
};

// Reads the page at address (with the browser's user agent) and takes the paths from its
// Open Graph and Pinterest meta tags: a pin gives its board and pinner, a board page its board
// and pinner, a profile its user. None when the address is no web address, the page cannot be
// loaded (network failure, any status but 200, or the bound's time-out or stop) or it names no
// og:type. Blocks while the page loads.
std::optional<PinterestPaths> LookUpPinterestAddress(const QString& address,
                                                     const QString& browserUserAgent,
                                                     const RequestBound& bound = {});

// What follows the last "/" once one trailing "/" is ignored; empty without a "/".
QString LastSegment(const QString& text);

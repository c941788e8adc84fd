#pragma once

#include "ServiceAddress.h"

#include <QString>

// The RSS feed of a path: a board's ("user/board") is its "/rss", a user's its "/feed.rss". The
// path is used as stored.
QString PinterestFeedAddress(const QString& path);

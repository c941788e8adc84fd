#pragma once

#include <QString>

// The address of the Pinterest service, with a trailing slash: "http://pinterest.com/", or what
// the environment variable TILEVISTA_PINTEREST_ADDRESS says (tests point it at a fake).
QString PinterestAddress();

// The RSS feed of a path: a board's ("user/board") is its "/rss", a user's its "/feed.rss". The
// path is used as stored.
QString PinterestFeedAddress(const QString& path);

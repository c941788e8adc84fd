/*
 * Builds a Pinterest feed address: "/rss" after a board path, "/feed.rss" after a user.
 */
#include "PinterestAddress.h"

QString PinterestFeedAddress(const QString& path) {
    return PinterestAddress() + path +
           (path.contains(QLatin1Char('/')) ? QStringLiteral("/rss") : QStringLiteral("/feed.rss"));
}

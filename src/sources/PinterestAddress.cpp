#include "PinterestAddress.h"

QString PinterestAddress() {
    QString address = qEnvironmentVariable("TILEVISTA_PINTEREST_ADDRESS");
    if (address.isEmpty()) return QStringLiteral("http://pinterest.com/");
    if (!address.endsWith(QLatin1Char('/'))) address += QLatin1Char('/');
    return address;
}

QString PinterestFeedAddress(const QString& path) {
    return PinterestAddress() + path +
           (path.contains(QLatin1Char('/')) ? QStringLiteral("/rss") : QStringLiteral("/feed.rss"));
}

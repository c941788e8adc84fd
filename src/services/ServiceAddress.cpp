/*
 * Picks each service's base address and lets an environment variable override the standard one.
 */
#include "ServiceAddress.h"

QString ServiceAddress(const char* environmentVariable, const QString& standardAddress) {
    // The variable is read at every call, and an empty variable counts as unset.
    QString address = qEnvironmentVariable(environmentVariable);
    if (address.isEmpty()) return standardAddress;
    if (!address.endsWith(QLatin1Char('/'))) address += QLatin1Char('/');
    return address;
}

QString FacebookAddress() {
    return ServiceAddress("TILEVISTA_FACEBOOK_ADDRESS",
                          QStringLiteral("https://graph.facebook.com/"));
}

QString InstagramAddress() {
    return ServiceAddress("TILEVISTA_INSTAGRAM_ADDRESS",
                          QStringLiteral("https://api.instagram.com/"));
}

QString TwitterAddress() {
    return ServiceAddress("TILEVISTA_TWITTER_ADDRESS", QStringLiteral("https://api.twitter.com/"));
}

QString PinterestAddress() {
    return ServiceAddress("TILEVISTA_PINTEREST_ADDRESS", QStringLiteral("http://pinterest.com/"));
}

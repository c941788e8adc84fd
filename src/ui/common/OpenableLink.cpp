/*
 * Parses the trimmed link strictly and compares the scheme without regard to case. It keeps web
 * and ftp addresses only when they name a host, and mailto addresses only when they have a
 * recipient.
 */
#include "OpenableLink.h"

QUrl OpenableLink(const QString& link) {
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    if (!url.isValid()) return {};
    const QString scheme = url.scheme().toLower();
    const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                     scheme == QLatin1String("ftp");
    if (web && !url.host().isEmpty()) return url;
    if (scheme == QLatin1String("mailto") && !url.path().isEmpty()) return url;
    return {};
}

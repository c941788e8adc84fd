#pragma once

#include <QString>

// What the program calls itself and where its own web server is. The server addresses are
// placeholders until the product has its server; each can be pointed elsewhere through the
// environment (TILEVISTA_PRODUCT_DATA_SERVER, TILEVISTA_PRODUCT_HOME_PAGE), so tests point them
// at fakes on 127.0.0.1.
struct ProductIdentity {
    QString applicationTitle;
    QString versionText;       // four dotted numbers, from the build
    QString versionedTitle;    // title + " V." + version: the user agent of service requests
    QString browserUserAgent;  // for requests that must look like a browser's
    QString productPrefix;     // put before "update.inf" and the product page names
    QString productPageAddress;
    QString dataServerAddress;  // with a trailing slash
    QString updateInformationAddress;

    static ProductIdentity OfThisBuild();
};

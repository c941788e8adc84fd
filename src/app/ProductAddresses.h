#pragma once

#include <QString>

// The product's own web server. Placeholders until the product has its server; each can be
// pointed elsewhere through the environment (tests point them at fakes on 127.0.0.1).
inline QString ProductDataServerAddress() {
    const QString set = qEnvironmentVariable("TILEVISTA_PRODUCT_DATA_SERVER");
    return set.isEmpty() ? QStringLiteral("https://data.tilevista.example/") : set;
}

inline QString ProductHomePageAddress() {
    const QString set = qEnvironmentVariable("TILEVISTA_PRODUCT_HOME_PAGE");
    return set.isEmpty() ? QStringLiteral("https://www.tilevista.example/") : set;
}

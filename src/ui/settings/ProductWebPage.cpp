#include "ProductWebPage.h"

#include <QDesktopServices>

ProductWebPage::ProductWebPage(QObject* parent) : QWebEnginePage(parent) {
    connect(this, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (ok) m_loadedOnce = true;
    });
}

bool ProductWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type,
                                             bool isMainFrame) {
    if (!m_loadedOnce) return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    // Only addresses for a browser leave the window; anything else the page asks for is dropped.
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        QDesktopServices::openUrl(url);
    return false;
}

QWebEnginePage* ProductWebPage::createWindow(WebWindowType) {
    return nullptr;
}

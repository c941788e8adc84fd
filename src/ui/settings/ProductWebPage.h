#pragma once

#include <QWebEnginePage>

// The product's page inside the settings window: it may navigate freely until its first
// document has loaded; from then on every navigation it starts is cancelled and the address goes
// to the desktop's browser instead. It never opens a window of its own.
class ProductWebPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit ProductWebPage(QObject* parent = nullptr);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;

private:
    bool m_loadedOnce = false;
};

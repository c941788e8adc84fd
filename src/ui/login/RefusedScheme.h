#pragma once

#include <QByteArray>
#include <QWebEngineUrlSchemeHandler>

// The scheme of the page's close command, "internalcmd". The sign-in window acts on the command
// before the browser would open it; an address of the scheme that still comes this far is refused.
inline const QByteArray CloseSchemeName = QByteArrayLiteral("internalcmd");

class RefusedScheme : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob* job) override;
};

// Makes the scheme known to the browser engine; before the application object exists.
void RegisterCloseScheme();

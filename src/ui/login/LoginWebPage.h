#pragma once

#include <QUrl>
#include <QWebEnginePage>

#include <functional>

// The page of the sign-in window: every navigation, server redirects included, is put to the
// judge before it happens; the page's dialogs, new windows, file choosers and permission
// requests are refused, and its console messages dropped.
class LoginWebPage : public QWebEnginePage {
    Q_OBJECT
public:
    // True from the judge lets the browser open the address.
    using NavigationJudge = std::function<bool(const QUrl& target)>;

    LoginWebPage(QWebEngineProfile* profile, NavigationJudge judge, QObject* parent = nullptr);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
    void javaScriptAlert(const QUrl& securityOrigin, const QString& message) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& message) override;
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& message,
                          const QString& defaultValue, QString* result) override;
    // The service's pages may log what they hold (tokens among them): nothing reaches the log.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                  int lineNumber, const QString& sourceID) override;
    QStringList chooseFiles(FileSelectionMode mode, const QStringList& oldFiles,
                            const QStringList& acceptedMimeTypes) override;

private:
    NavigationJudge m_judge;
};

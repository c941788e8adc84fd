/*
 * Sends each navigation the engine offers through the judge. Every browser-side request gets the
 * most closed reply: permission denied, no new window, no dialog result and no files.
 */
#include "LoginWebPage.h"

LoginWebPage::LoginWebPage(QWebEngineProfile* profile, NavigationJudge judge, QObject* parent)
    : QWebEnginePage(profile, parent), m_judge(std::move(judge)) {
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl& origin, Feature feature) {
                // Each feature request is denied as soon as it arrives, whatever its origin.
                setFeaturePermission(origin, feature, PermissionDeniedByUser);
            });
}

bool LoginWebPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool) {
    // Frames are judged as the main frame is: the redirect page opens in none of them.
    return m_judge(url);
}

QWebEnginePage* LoginWebPage::createWindow(WebWindowType) {
    // Returning null leaves a link meant for a new window or tab unopened.
    return nullptr;
}

void LoginWebPage::javaScriptAlert(const QUrl&, const QString&) {}

bool LoginWebPage::javaScriptConfirm(const QUrl&, const QString&) {
    return false;
}

bool LoginWebPage::javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) {
    return false;
}

void LoginWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                            const QString&) {}

QStringList LoginWebPage::chooseFiles(FileSelectionMode, const QStringList&, const QStringList&) {
    return {};
}

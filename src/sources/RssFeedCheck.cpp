/*
 * Tells whether an address serves a readable feed, either blocking on the caller's thread or on
 * the global thread pool with a callback on the caller's context.
 */
#include "RssFeedCheck.h"

#include "HttpClient.h"
#include "HttpHelpers.h"
#include "LinkMarkup.h"

#include "xml/RssReader.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

bool CheckRSSFeed(const QString& address, const QString& userName, const QString& password,
                  const QString& userAgent, int timeoutMs, const std::atomic<bool>* stopFlag) {
    if (!IsWebAddress(address)) return false;
    HttpRequest request = ServiceClientRequest(HttpMethod::Get, address, userAgent);
    request.userName = userName;
    request.password = password;
    request.readTimeoutMs = timeoutMs;
    // The same limit applies to each read and to the whole request, so the check as a whole cannot
    // outlast timeoutMs.
    request.totalTimeoutMs = timeoutMs;
    request.stopFlag = stopFlag;
    const HttpResponse response = HttpClient::Perform(request);
    if (response.Failed() || response.status != 200) return false;
    return platform::RssReader().Load(response.body, address, response.Charset());
}

void CheckRSSFeedAsync(const QString& address, const QString& userName, const QString& password,
                       const QString& userAgent, QObject* context,
                       std::function<void(bool isFeed)> answered) {
    // The watcher belongs to the context: once that is gone, nobody hears the answer. The global
    // pool is waited for when the application ends, and the request is bounded.
    auto* watcher = new QFutureWatcher<bool>(context);
    QObject::connect(watcher, &QFutureWatcher<bool>::finished, watcher,
                     [watcher, answered = std::move(answered)] {
                         watcher->deleteLater();
                         if (answered) answered(watcher->result());
                     });
    watcher->setFuture(QtConcurrent::run([address, userName, password, userAgent] {
        // The worker uses the default time-out and no stop flag; the strings are captured by
        // value, so they outlive the caller's.
        return CheckRSSFeed(address, userName, password, userAgent);
    }));
}

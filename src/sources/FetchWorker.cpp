/*
 * Runs a source's fetch on its own thread and routes its results back to the main thread. Launch
 * starts the thread, and run calls the subclass's Fetch. Fetch's requests go through Perform, so
 * that an interruption request aborts the transfer. Fetch's picture queueing, Complete and End
 * become queued calls on the hand-over context through Post. Post drops any call made after a stop
 * request.
 */
#include "FetchWorker.h"

#include "HttpClient.h"
#include "HttpHelpers.h"
#include "PictureCache.h"

#include <atomic>
#include <chrono>
#include <future>

QString RequestProblem(const HttpResponse& response) {
    // Transport failures come first; with no failure, only status 200 counts, so a 304 gives "HTTP
    // status 304".
    switch (response.failure) {
        case HttpFailure::None:
            return response.status == 200 ? QString()
                                          : QStringLiteral("HTTP status %1").arg(response.status);
        case HttpFailure::TimedOut:
            return QStringLiteral("no answer in time");
        case HttpFailure::Cancelled:
            return QStringLiteral("stopped");
        case HttpFailure::ConnectFailed:
            return QStringLiteral("could not connect");
        case HttpFailure::HostNotFound:
            return QStringLiteral("host not found");
        case HttpFailure::TlsFailure:
            return QStringLiteral("secure connection failed");
        case HttpFailure::BadAddress:
            return QStringLiteral("not a web address");
        case HttpFailure::TooLarge:
            return QStringLiteral("answer too large");
        default:
            return QStringLiteral("request failed: ") + response.errorText;
    }
}

FetchWorker::FetchWorker(const QString& key, const FetchHandOver& handOver, DataModuleAccess& dm)
    : m_key(key), m_handOver(handOver), m_dm(&dm), m_folders(dm.Folders()) {}

void FetchWorker::Launch(FetchWorker* worker, TDataSourceList& entry) {
    // deleteLater after finished means the worker must be created with new and deleted by no one
    // else.
    QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    entry.worker = worker;
    worker->start(QThread::LowPriority);
}

HttpResponse FetchWorker::Get(const QString& address, const QString& userName,
                              const QString& password) const {
    HttpRequest request = ServiceClientRequest(HttpMethod::Get, address, UserAgent());
    request.userName = userName;
    request.password = password;
    return Perform(std::move(request));
}

HttpResponse FetchWorker::Perform(HttpRequest request) const {
    // The stop request of the thread is no flag the transfer can read: it is watched here and
    // passed on, so that a stop aborts the transfer instead of waiting for its time-outs.
    std::atomic<bool> stop{false};
    request.stopFlag = &stop;
    // The lambda holds request by reference, which is why answer.get() must return before request
    // and stop leave this scope.
    std::future<HttpResponse> answer =
        std::async(std::launch::async, [&request] { return HttpClient::Perform(request); });
    // Polls every 50 ms, so a stop reaches the transfer within about that delay; the loop still
    // waits for the aborted transfer to return.
    while (answer.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
        if (Stopping()) stop.store(true);
    return answer.get();
}

void FetchWorker::QueuePictureUnlessCached(const QString& address, const QString& folder,
                                           const QString& fileName) {
    // The lookup runs on the worker thread, so only pictures missing from the folder cost a
    // main-thread call.
    if (!FindCachedPicture(fileName, folder).isEmpty()) return;
    DataModuleAccess* dm = m_dm;
    // Only the pointer is captured, not this, so the posted call does not reach into the worker
    // object.
    Post([dm, address, folder, fileName] { dm->QueueImageDownloadAs(address, folder, fileName); });
}

void FetchWorker::Complete(FetchStore store) {
    // The store runs later on the main thread, so it must capture its data by value, not reference
    // the worker.
    Post([handOver = m_handOver, key = m_key, store = std::move(store)] {
        handOver.completed(key, store);
    });
}

void FetchWorker::End(const QString& reason) {
    Post([handOver = m_handOver, key = m_key, reason] { handOver.ended(key, reason); });
}

void FetchWorker::Post(std::function<void()> call) {
    // The stop request comes before the main thread goes down, and with it the context.
    if (Stopping()) return;
    // Queued calls run on the context's thread in the order they were posted, so queued pictures
    // precede the completion.
    QMetaObject::invokeMethod(m_handOver.context, std::move(call), Qt::QueuedConnection);
}

void FetchWorker::run() {
    try {
        Fetch();
    } catch (...) {
        End(QStringLiteral("the fetch failed unexpectedly"));
    }
}

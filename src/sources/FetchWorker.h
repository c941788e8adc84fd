#pragma once

#include "DataModuleAccess.h"
#include "HttpRequest.h"
#include "HttpResponse.h"
#include "TDataSourceList.h"

#include <QObject>
#include <QString>
#include <QThread>

#include <functional>

// Stores a worker's results into the entry of its source, on the main thread.
using FetchStore = std::function<void(TDataSourceList&)>;

// What the data module gives the fetch workers besides the entry: the main-thread object their
// hand-overs run on, the user agent of their requests and the scheduler's completions.
struct FetchHandOver {
    QObject* context = nullptr;  // hand-overs that arrive after it is gone are dropped
    QString userAgent;
    std::function<void(const QString& key, const FetchStore& store)> completed;
    // The fetch gave no results, for the reason given in plain words.
    std::function<void(const QString& key, const QString& reason)> ended;
};

// Why a request brought no usable answer, in plain words ("HTTP status 404", "no answer in
// time"); empty for a 200 answer.
QString RequestProblem(const HttpResponse& response);

// A fetch worker: runs on its own thread with copies of everything it needs, keeps only the
// entry's key and reaches the main thread (picture queue, completion) through posted calls, in
// the order it makes them. A worker asked to stop hands nothing over.
class FetchWorker : public QThread {
public:
    FetchWorker(const QString& key, const FetchHandOver& handOver, DataModuleAccess& dm);

    // Stores the worker in the entry, lets it free itself when it has ended and starts it at
    // lower priority.
    static void Launch(FetchWorker* worker, TDataSourceList& entry);

protected:
    // The fetch itself; it ends with Complete or End unless stopping. An exception ends the
    // fetch as End does.
    virtual void Fetch() = 0;

    bool Stopping() const { return isInterruptionRequested(); }
    const QString& Key() const { return m_key; }
    const QString& UserAgent() const { return m_handOver.userAgent; }
    const DataFolders& Folders() const { return m_folders; }

    // A GET with the options of a service client; credentials when userName is not empty. A stop
    // request aborts it.
    HttpResponse Get(const QString& address, const QString& userName = {},
                     const QString& password = {}) const;
    // Any request, performed so that a stop request aborts it.
    HttpResponse Perform(HttpRequest request) const;
    // Queues the picture under fileName unless the folder holds a picture of that name already.
    void QueuePictureUnlessCached(const QString& address, const QString& folder,
                                  const QString& fileName);
    void Complete(FetchStore store);
    void End(const QString& reason);

private:
    void run() final;
    void Post(std::function<void()> call);

    const QString m_key;
    const FetchHandOver m_handOver;
    DataModuleAccess* const m_dm;
    const DataFolders m_folders;
};

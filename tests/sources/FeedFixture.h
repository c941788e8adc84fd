#pragma once

#include "DataModuleFixture.h"
#include "DataSourceScheduler.h"
#include "DownloadPool.h"
#include "FakeWebService.h"
#include "FetchWorker.h"
#include "PollUntil.h"
#include "TempProfile.h"
#include "TestStore.h"

#include <QObject>

// Comes first, so that the profile exists before the data module's folders are made in it.
struct FeedProfileHolder {
    TempProfile profile;
};

// The data module as the feed sources see it, on a throw-away profile: a real scheduler that
// hands the source out and takes the worker's completion, a real download pool that fetches the
// pictures the worker queues, and a fake web service on 127.0.0.1 for the feeds and pictures.
class FeedFixture : private FeedProfileHolder, public DataModuleFixture {
public:
    static constexpr const char* SourceKey = "{5E1B7C20-3A4D-4E6F-8091-A2B3C4D5E6F7}";

    FeedFixture() : DataModuleFixture(profile.DataFolder()) {}
    ~FeedFixture() override {
        scheduler.StopWorkers(std::chrono::milliseconds(5000));
        QCoreApplication::processEvents();
    }

    void QueueImageDownloadAs(const QString& address, const QString& folder,
                              const QString& fileName) override {
        DataModuleFixture::QueueImageDownloadAs(address, folder, fileName);
        pool.QueueImageDownloadAs(address, folder, fileName);
    }
    TDataSourceList* FindDataSource(const QString& key) override { return scheduler.Find(key); }

    FetchHandOver HandOver() {
        return {
            .context = &context,
            .userAgent = QStringLiteral("Tilevista V.0.1.0.1"),
            .completed = [this](const QString& key,
                                const FetchStore& store) { scheduler.FetchCompleted(key, store); },
            .ended = [this](const QString& key,
                            const QString& reason) { scheduler.FetchEnded(key, reason); }};
    }

    // The source, used by an enabled frame, with its settings; its entry is made (with the
    // content of its cache file) but not refreshed yet.
    void AddSource(DataSourceType type, const TestStore::Values& values) {
        TestStore::AddSourceInUse(QLatin1String(SourceKey), type);
        TestStore::Write(QStringLiteral("DataSources\\") + QLatin1String(SourceKey), values);
        scheduler.MarkDataSourcesInUse();
    }
    TDataSourceList& Entry() { return *scheduler.Find(QLatin1String(SourceKey)); }

    // Hands out the due source and runs the main thread's events until its refresh has ended.
    bool Refresh() {
        scheduler.RefreshDueDataSources();
        if (!Entry().busy) return false;  // nothing was started
        return PollUntil([this] { return !Entry().busy; }, 15000);
    }

    using FeedProfileHolder::profile;
    FakeWebService web;
    DownloadPool pool{2, QStringLiteral("Tilevista V.0.1.0.1")};
    QObject context;
    DataSourceScheduler scheduler{*this};
};

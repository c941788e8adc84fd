// A Facebook photos refresh of an account with 1,000 friends of 3 new photos each, answered over
// loopback by the fake Facebook of the tests: 5 batches of 200 friends, 3,000 photos, each
// picture queued for download. The time shown is the wall time from the start of the refresh to
// its hand-over on the main thread; longest_tick_gap_ms is the longest time between two ticks of
// a 5 ms main-thread timer meanwhile, which shows whether the queued pictures and the hand-over
// keep the main thread (and with it the desktop window) responsive.
#include "DataModuleFixture.h"
#include "FacebookPhotosSource.h"
#include "FakeFacebook.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int Friends = 1000;
constexpr int PhotosEach = 3;
constexpr int TickMs = 5;

const QString SourceKey = QStringLiteral("{C4D5E6F7-0000-4000-8000-000000000030}");

QString g_dataFolder;

void RefreshFacebookPhotos(benchmark::State& state) {
    FakeFacebook facebook;
    facebook.AddFriends(Friends);
    facebook.GiveEachFriendPhotos(PhotosEach);
    qputenv("TILEVISTA_FACEBOOK_ADDRESS", facebook.Address().toUtf8());

    DataModuleFixture dm(g_dataFolder);
    TFacebookAccount account;
    account.uid = 4;
    account.access_token = QLatin1String(FakeFacebook::AcceptedToken);
    for (const QJsonValue& row : facebook.Friends()) {
        TFacebookFriend person;
        person.uid = row.toObject().value("uid").toString().toLongLong();
        account.friends << person;
    }
    dm.facebookAccounts << account;

    double longestGapMs = 0;
    qsizetype sendsBefore = 0;
    for (auto _ : state) {
        TDataSourceList entry;
        entry.key = SourceKey;
        entry.settingsKey = std::make_shared<TSafeRegistry>();
        entry.settingsKey->OpenKey(QStringLiteral("DataSources\\") + SourceKey, true);
        entry.settingsKey->WriteString(QStringLiteral("uid"), QStringLiteral("4"));
        entry.settingsKey->WriteBool(QStringLiteral("checkMeTagged"), false);
        dm.queued.clear();

        QEventLoop loop;
        QObject context;
        const FetchHandOver handOver{.context = &context,
                                     .userAgent = QStringLiteral("Tilevista V.0.1.0.1"),
                                     .completed =
                                         [&](const QString&, const FetchStore& store) {
                                             store(entry);
                                             loop.quit();
                                         },
                                     .ended =
                                         [&](const QString&, const QString& reason) {
                                             entry.problem = reason;
                                             loop.quit();
                                         }};
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        QElapsedTimer sinceTick;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            longestGapMs = std::max(longestGapMs, sinceTick.nsecsElapsed() / 1e6);
            sinceTick.restart();
        });
        QElapsedTimer refresh;
        refresh.start();
        sinceTick.start();
        ticker.start(TickMs);
        StartFacebookPhotosFetch(entry, dm, handOver);
        loop.exec();
        state.SetIterationTime(refresh.nsecsElapsed() / 1e9);
        ticker.stop();
        if (entry.worker) entry.worker->wait();

        if (entry.facebookPhotos.size() != Friends * PhotosEach ||
            dm.queued.size() != Friends * PhotosEach)
            state.SkipWithError("the refresh did not bring every photo");
        if (facebook.Sends().size() - sendsBefore != 5)
            state.SkipWithError("the friends did not go out in 5 batches");
        sendsBefore = facebook.Sends().size();
    }
    state.counters["longest_tick_gap_ms"] = longestGapMs;
    state.SetItemsProcessed(state.iterations() * Friends * PhotosEach);
}
BENCHMARK(RefreshFacebookPhotos)
    ->Name("Facebook photos of 1000 friends, 3000 photos")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    // A throw-away profile: the store opens $XDG_CONFIG_HOME/Tilevista/settings.sqlite.
    QTemporaryDir profile;
    qputenv("XDG_CONFIG_HOME", profile.path().toUtf8());
    g_dataFolder = profile.filePath(QStringLiteral("data/"));
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

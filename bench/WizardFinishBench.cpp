// Finishing the first-run wizard on three monitors with 20 new data sources: the whole write
// (sources, 6 frames, 204 subframes) in one store transaction, on a fresh store each time.
#include "SettingsDatabase.h"
#include "TSafeRegistry.h"
#include "WizardFinish.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace {

// Two Facebook accounts with three sources each, four Twitter accounts, one Pinterest source,
// eight feeds and one folder source: 20 sources and 34 planned subframes.
WizardPlan TwentySources() {
    WizardPlan plan;
    plan.facebook.selected = true;
    plan.facebook.allInOne = false;
    plan.facebook.me = true;
    plan.twitter = true;
    plan.pinterest = true;
    plan.pinterestPaths = {QStringLiteral("ann/boats"), QStringLiteral("ann")};
    plan.rss = true;
    for (int i = 0; i < 8; ++i)
        plan.rssAddresses << QStringLiteral("http://127.0.0.1:9/feed%1.xml").arg(i);
    plan.computerPhotos = true;
    plan.computerFolders = {QStringLiteral("/home/ann/Pictures")};
    plan.monitors = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 2560, 1440),
                     QRect(4480, 0, 1280, 1024)};
    plan.now = QDateTime::currentDateTime();
    return plan;
}

void FreshStoreWithAccounts(platform::SettingsDatabase& db) {
    db.DeleteKey(platform::SettingsDatabase::RootKey);
    TSafeRegistry account(db);
    for (const char* uid : {"1001", "1002"}) {
        account.OpenKey(QStringLiteral("Facebook\\Accounts\\") + QLatin1String(uid), true);
        account.WriteString(QStringLiteral("name"), QStringLiteral("Account %1").arg(uid));
    }
    for (const char* userId : {"71", "72", "73", "74"})
        account.OpenKey(QStringLiteral("Twitter\\Accounts\\") + QLatin1String(userId), true);
}

void FinishWizard(benchmark::State& state) {
    platform::SettingsDatabase& db = platform::SettingsDatabase::ForCurrentThread();
    const WizardPlan plan = TwentySources();
    std::mt19937 random(1);
    qsizetype planned = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FreshStoreWithAccounts(db);
        WizardFinish finish(db, {}, random);
        state.ResumeTiming();
        const WizardFinishResult result = finish.Finish(plan);
        if (!result.written) state.SkipWithError(result.failure.toUtf8().constData());
        planned = result.planned.size();
    }
    state.counters["planned_subframes"] = double(planned);
}
BENCHMARK(FinishWizard)
    ->Name("wizard finish, 3 monitors, 20 sources")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    // A throw-away profile: the store opens $XDG_CONFIG_HOME/Tilevista/settings.sqlite.
    QTemporaryDir profile;
    qputenv("XDG_CONFIG_HOME", profile.path().toUtf8());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

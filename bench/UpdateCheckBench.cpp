// The silent update check against a slow data server, as the tray instance runs it at start:
// how long the main thread's event loop is kept from other work while the check runs.
// longest_tick_gap_ms is the longest time between two ticks of a 1 ms timer on the main thread
// from the start of the check until it ended; the time shown is the check's wall time.
#include "FakeUpdateServer.h"
#include "UpdateCheck.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

constexpr int TickMs = 1;

// A newer version announced in the largest information file taken (64 KiB), trickled in 4 KiB
// pieces 100 ms apart, or a missing one answered after a silence of 1.5 s.
void Serve(FakeUpdateServer& server, bool trickled) {
    if (!trickled) {
        server.AnswerInformation({.status = 404, .delayMs = 1500});
        return;
    }
    const QByteArray head = R"({"version":"9.0","files":[],"message":")";
    const QByteArray tail = "\"}";
    const QByteArray body =
        head + QByteArray(UpdateFileSizeLimitBytes - head.size() - tail.size(), 'm') + tail;
    server.AnswerInformation({.body = body, .pieceBytes = 4096, .pieceIntervalMs = 100});
}

void SilentCheck(benchmark::State& state) {
    const bool trickled = state.range(0) == 1;
    FakeUpdateServer server;
    Serve(server, trickled);
    TLanguageTable texts;
    double longestGapMs = 0;
    int questions = 0;
    for (auto _ : state) {
        UpdateCheck check({.informationAddress = QUrl(server.FileAddress("fb-update.inf")),
                           .dataServer = QUrl(server.DataServerAddress()),
                           .currentVersion = "0.1.0.1",
                           .userAgent = "Tilevista V.0.1.0.1"},
                          texts, [&questions](const UserNotice& notice) {
                              ++questions;
                              if (notice.answered) notice.answered(false);
                          });
        QEventLoop loop;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        QElapsedTimer sinceTick;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            longestGapMs = std::max(longestGapMs, sinceTick.nsecsElapsed() / 1e6);
            sinceTick.restart();
            if (!check.Running()) loop.quit();
        });
        QElapsedTimer wall;
        wall.start();
        sinceTick.start();
        ticker.start(TickMs);
        check.Start(false);
        loop.exec();
        state.SetIterationTime(wall.nsecsElapsed() / 1e9);
    }
    if (questions != (trickled ? int(state.iterations()) : 0))
        state.SkipWithError("the check did not end as the server answered");
    state.counters["longest_tick_gap_ms"] = longestGapMs;
}
BENCHMARK(SilentCheck)
    ->ArgName("trickled_64KiB")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Value reads through the key accessor on an open key, the way start-up and every frame read
// their settings: each run reads 10,000 values, so the time shown is the time of 10,000 reads.
#include "TSafeRegistry.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int ReadsPerRun = 10000;
constexpr int ValuesOfEachKind = 100;

// A key of a frame with integer and text values, the names made beforehand so that only the
// reads are timed.
struct FrameKey {
    TSafeRegistry key;
    QStringList integerNames;
    QStringList textNames;

    FrameKey() {
        key.OpenKey(QStringLiteral("DesktopBackground\\Frames\\{0F1E2D3C-AAAA-BBBB-CCCC-01}"),
                    true);
        for (int i = 0; i < ValuesOfEachKind; ++i) {
            integerNames << QStringLiteral("integer%1").arg(i);
            textNames << QStringLiteral("text%1").arg(i);
            key.WriteInteger(integerNames.last(), i);
            key.WriteString(textNames.last(), QStringLiteral("sea,sky,clouds,harbour %1").arg(i));
        }
    }
};

void ReadIntegers(benchmark::State& state) {
    FrameKey frame;
    for (auto _ : state) {
        qint64 sum = 0;
        for (int i = 0; i < ReadsPerRun; ++i)
            sum += frame.key.RInteger(frame.integerNames[i % ValuesOfEachKind], -1);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * ReadsPerRun);
}
BENCHMARK(ReadIntegers)->Name("10000 RInteger reads")->Unit(benchmark::kMillisecond);

void ReadTexts(benchmark::State& state) {
    FrameKey frame;
    for (auto _ : state) {
        qsizetype length = 0;
        for (int i = 0; i < ReadsPerRun; ++i)
            length += frame.key.RString(frame.textNames[i % ValuesOfEachKind]).size();
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations() * ReadsPerRun);
}
BENCHMARK(ReadTexts)->Name("10000 RString reads")->Unit(benchmark::kMillisecond);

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

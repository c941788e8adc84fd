// The picture downloads of a busy refresh: 500 pictures of about 200 KB, served by the local fake
// web service, queued at once on a pool of 3 download threads. The time shown is the wall time
// until every picture is on disk; longest_tick_gap_ms is the longest time the main thread's event
// loop took between two ticks of a 5 ms timer meanwhile, which shows whether the dispatch keeps
// the main thread (and with it the desktop window) responsive.
#include "DownloadPool.h"
#include "FakeWebService.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

constexpr int Pictures = 500;
constexpr int PoolSize = 3;
constexpr int TickMs = 5;

// 256 x 256 pixels as a 24-bit BMP: 192 KB of pixels.
QByteArray PictureOfAbout200KB() {
    QImage image(256, 256, QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x, y, x ^ y));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

void DownloadPictures(benchmark::State& state) {
    FakeWebService fake;
    const QByteArray picture = PictureOfAbout200KB();
    for (int i = 0; i < Pictures; ++i)
        fake.Answer(QStringLiteral("/pictures/%1").arg(i), {.body = picture});
    double longestGapMs = 0;
    for (auto _ : state) {
        QTemporaryDir folder;
        DownloadPool pool(PoolSize, QStringLiteral("Tilevista V.0.1.0.1"));
        QElapsedTimer untilAllOnDisk;
        untilAllOnDisk.start();
        for (int i = 0; i < Pictures; ++i)
            pool.QueueImageDownload(fake.Address(QStringLiteral("/pictures/%1").arg(i)),
                                    folder.path() + '/', false);

        QEventLoop loop;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        QElapsedTimer sinceTick;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            longestGapMs = std::max(longestGapMs, sinceTick.nsecsElapsed() / 1e6);
            sinceTick.restart();
            if (pool.Idle()) loop.quit();
        });
        sinceTick.start();
        ticker.start(TickMs);
        loop.exec();
        // Only the downloads count, not the pool's start or the folder's removal.
        state.SetIterationTime(untilAllOnDisk.nsecsElapsed() / 1e9);

        if (QDir(folder.path()).entryList(QDir::Files).size() != Pictures)
            state.SkipWithError("not every picture arrived");
    }
    state.counters["longest_tick_gap_ms"] = longestGapMs;
    state.SetItemsProcessed(state.iterations() * Pictures);
    state.SetBytesProcessed(state.iterations() * Pictures * picture.size());
}
BENCHMARK(DownloadPictures)
    ->Name("500 pictures of 200 KB, 3 threads")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Loading a 4000x3000 photo (a JPEG of quality 90, made once in a temporary folder) to a limit
// of 960 pixels, as a renderer does for a photo shown in a cell of that size: fit (960x720,
// decoded at 2/8 to 1000x750, then resized) and cover (1280x960, decoded at 3/8 to 1500x1125,
// then resized); for comparison, a limit of 1000 (decoded at 2/8 with nothing to resize) and
// the whole picture without a limit. And a grid cell's load of 432 pixels (decoded at 2/8 to
// 1000x750 for a resize after): the whole picture against its centred square alone. The file is
// read once before timing, so the page cache
// holds it as it does for a cached picture shown again. Last, the polaroid card pictures beside
// the program (a palette PNG and an RGBA PNG), which the first polaroid cycle loads before any
// photo.
#include "imageops/LoadImage.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>

namespace {

const QSize PhotoSize(4000, 3000);
constexpr int Limit = 960;

QString g_photo;

// Detail everywhere, as in a photo: gradients under fine noise of each channel, so that the JPEG
// holds about as much entropy data as a camera's (some 3 MB; a flat picture would decode in no
// time).
QImage PhotoLikePicture(const QSize& size) {
    QImage picture(size, QImage::Format_RGB32);
    std::uint32_t noise = 12345;
    const auto jitter = [&noise] {
        noise = noise * 1664525u + 1013904223u;
        return int(noise >> 27) - 16;
    };
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            line[x] = qRgb(qBound(0, x * 255 / size.width() + jitter(), 255),
                           qBound(0, y * 255 / size.height() + jitter(), 255),
                           qBound(0, ((x / 7) ^ (y / 5)) % 256 + jitter(), 255));
        }
    }
    return picture;
}

void Load(benchmark::State& state, LoadImageArgs args, QSize expected) {
    for (auto _ : state) {
        const QImage image = LoadImage(g_photo, args);
        if (image.size() != expected) {
            state.SkipWithError("the photo did not load at the expected size");
            return;
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}

BENCHMARK_CAPTURE(Load, Fit960, LoadImageArgs{{Limit, SizeLimitMode::Fit}}, QSize(960, 720))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Load, Cover960, LoadImageArgs{{Limit, SizeLimitMode::Cover}}, QSize(1280, 960))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// Exactly 2/8 of the stored size: the decoding alone, without a resize.
BENCHMARK_CAPTURE(Load, Fit1000, LoadImageArgs{{1000, SizeLimitMode::Fit}}, QSize(1000, 750))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Load, NoLimit, LoadImageArgs{}, PhotoSize)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Load, Cell432Whole, LoadImageArgs{{432, SizeLimitMode::Cover}, true},
                  QSize(1000, 750))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Load, Cell432Square, LoadImageArgs{{432, SizeLimitMode::Cover}, true, true},
                  QSize(750, 750))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void LoadTemplate(benchmark::State& state, const char* name) {
    const QString path = QCoreApplication::applicationDirPath() +
                         QStringLiteral("/images/polaroid/") + QLatin1String(name);
    for (auto _ : state) {
        const QImage image = LoadImage(path, {});
        if (image.isNull()) {
            state.SkipWithError("no polaroid template beside the program (tilevista_resources)");
            return;
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK_CAPTURE(LoadTemplate, Classic, "polaroid-classic.png")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(LoadTemplate, Vintage, "polaroid-vintage.png")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);  // Qt's image writers are plugins
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const QTemporaryDir folder;
    g_photo = folder.filePath(QStringLiteral("photo.jpg"));
    QImageWriter writer(g_photo, "JPEG");
    writer.setQuality(90);
    if (!folder.isValid() || !writer.write(PhotoLikePicture(PhotoSize))) {
        std::fprintf(stderr, "cannot write the photo in %s\n", qPrintable(folder.path()));
        return 1;
    }
    std::fprintf(stderr, "photo: %lld bytes\n", QFileInfo(g_photo).size());
    LoadImage(g_photo, {});
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

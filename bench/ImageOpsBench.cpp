// The image operations of the composition engine beside Qt's own on the same pictures: Lanczos-3
// shrinking a camera photo to a grid cell and enlarging a small picture to a 4K screen, a polaroid
// turned by 7 degrees, and the zoom and the fade of one step of the appearance effect. Qt's smooth
// scaling averages areas when shrinking and is bilinear otherwise, and it splits large jobs over
// Qt's thread pool: compare the real times and the CPU times of the whole process.
#include "Opacity.h"
#include "ResizeLanczos.h"
#include "ResizeNearest.h"
#include "Rotate.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTransform>

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <random>

namespace {

// Photo-like content: soft gradients with fine noise, opaque.
QImage MakePhoto(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    std::mt19937 random(1);
    std::uniform_int_distribution<int> noise(-12, 12);
    for (int y = 0; y < size.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int base = int(120 + 80 * std::sin(x / 97.0) * std::cos(y / 61.0));
            line[x] = qRgb(qBound(0, base + noise(random), 255), qBound(0, 200 - base / 2, 255),
                           qBound(0, (x + y) % 256 + noise(random), 255));
        }
    }
    return image;
}

// Made once per size: Google Benchmark runs each function several times.
QImage Photo(QSize size) {
    static std::map<std::pair<int, int>, QImage> made;
    QImage& photo = made[{size.width(), size.height()}];
    if (photo.isNull()) photo = MakePhoto(size);
    return photo;
}

void LanczosResize(benchmark::State& state, QSize from, QSize to) {
    const QImage photo = Photo(from);
    for (auto _ : state) benchmark::DoNotOptimize(ResizeLanczos(photo, {to}));
}

void QtSmoothResize(benchmark::State& state, QSize from, QSize to) {
    const QImage photo = Photo(from);
    for (auto _ : state)
        benchmark::DoNotOptimize(photo.scaled(to, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void LanczosRotate(benchmark::State& state) {
    const QImage photo = Photo(QSize(800, 600));
    for (auto _ : state) benchmark::DoNotOptimize(Rotate(photo, {7, true}));
}

void QtSmoothRotate(benchmark::State& state) {
    const QImage photo = Photo(QSize(800, 600));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            photo.transformed(QTransform().rotate(-7), Qt::SmoothTransformation));
}

// The two steps of the appearance effect on a 960 x 720 photo: zoomed to 85 %, faded to level 140.
void NearestZoom(benchmark::State& state) {
    const QImage photo = Photo(QSize(960, 720));
    for (auto _ : state) benchmark::DoNotOptimize(ResizeNearest(photo, {QSize(816, 612)}));
}

void QtFastZoom(benchmark::State& state) {
    const QImage photo = Photo(QSize(960, 720));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            photo.scaled(QSize(816, 612), Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

void Fade(benchmark::State& state) {
    const QImage photo = Photo(QSize(960, 720));
    for (auto _ : state) benchmark::DoNotOptimize(Opacity(photo, {140}));
}

// Qt's way to fade: draw through a painter with an opacity (8-bit factors, SIMD blending).
void QtPainterFade(benchmark::State& state) {
    const QImage photo = Photo(QSize(960, 720));
    for (auto _ : state) {
        QImage faded(photo.size(), QImage::Format_ARGB32_Premultiplied);
        faded.fill(Qt::transparent);
        QPainter painter(&faded);
        painter.setOpacity(140 / 255.0);
        painter.drawImage(0, 0, photo);
        painter.end();
        benchmark::DoNotOptimize(faded);
    }
}

void Register() {
    const QSize camera(4000, 3000), cell(960, 720), small(1024, 768), screen4k(3840, 2160);
    // A camera photo's centred square at its DCT scale of 2/8, shrunk into a 4K grid's cell.
    const QSize square(750, 750), gridCell(432, 432);
    for (auto* run : {
             benchmark::RegisterBenchmark("ResizeLanczos 4000x3000 to 960x720", LanczosResize,
                                          camera, cell),
             benchmark::RegisterBenchmark("Qt smooth 4000x3000 to 960x720", QtSmoothResize, camera,
                                          cell),
             benchmark::RegisterBenchmark("ResizeLanczos 750x750 to 432x432", LanczosResize, square,
                                          gridCell),
             benchmark::RegisterBenchmark("ResizeLanczos 1024x768 to 3840x2160", LanczosResize,
                                          small, screen4k),
             benchmark::RegisterBenchmark("Qt smooth 1024x768 to 3840x2160", QtSmoothResize, small,
                                          screen4k),
             benchmark::RegisterBenchmark("Rotate 800x600 by 7, grown", LanczosRotate),
             benchmark::RegisterBenchmark("Qt smooth rotate 800x600 by 7", QtSmoothRotate),
             benchmark::RegisterBenchmark("ResizeNearest 960x720 to 816x612", NearestZoom),
             benchmark::RegisterBenchmark("Qt fast 960x720 to 816x612", QtFastZoom),
             benchmark::RegisterBenchmark("Opacity 960x720 to level 140", Fade),
             benchmark::RegisterBenchmark("Qt painter opacity 960x720", QtPainterFade),
         })
        run->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
}

}  // namespace

int main(int argc, char** argv) {
    // Qt's smooth scaling uses the GUI thread pool, which needs the application object.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Register();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The refresh of a computer photos source over 20,000 pictures in 200 folders (10 folders of 20
// subfolders each, 100 pictures in every subfolder), warm: the tree is made once and scanned once
// before timing, so the file system's caches hold it as they do for a source refreshed every few
// minutes. Each run is one whole refresh: settings reads, the scan, the order, the newest-first
// list and the cache file. The goal is under 1 s.
#include "ComputerPhotosSource.h"
#include "DataModuleFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int TopFolders = 10;
constexpr int SubfoldersEach = 20;
constexpr int PicturesEach = 100;
constexpr int Pictures = TopFolders * SubfoldersEach * PicturesEach;

const QString SourceKey = QStringLiteral("{B3C4D5E6-0000-4000-8000-000000000020}");

QString g_pictures;  // the tree's top folder, made once in main
QString g_dataFolder;

// Names of mixed case, as cameras and phones write them; times a minute apart.
bool MakeTree(const QString& top) {
    const QDateTime first(QDate(2015, 6, 1), QTime(9, 0));
    int made = 0;
    for (int t = 0; t < TopFolders; ++t)
        for (int s = 0; s < SubfoldersEach; ++s) {
            const QString folder = QStringLiteral("%1/%2/%3/%4")
                                       .arg(top)
                                       .arg(2015 + t)
                                       .arg(s, 2, 10, QLatin1Char('0'))
                                       .arg(QStringLiteral("Camera"));
            if (!QDir().mkpath(folder)) return false;
            for (int p = 0; p < PicturesEach; ++p, ++made) {
                const char* extension = made % 3 == 0 ? "JPG" : made % 3 == 1 ? "jpg" : "png";
                QFile file(QStringLiteral("%1/IMG_%2.%3")
                               .arg(folder)
                               .arg(made, 5, 10, QLatin1Char('0'))
                               .arg(QLatin1String(extension)));
                if (!file.open(QIODevice::WriteOnly) || file.write("picture") != 7 ||
                    !file.flush() ||
                    !file.setFileTime(first.addSecs(qint64(made) * 60),
                                      QFileDevice::FileModificationTime))
                    return false;
            }
        }
    return true;
}

void Refresh(benchmark::State& state, bool byDate) {
    DataModuleFixture dm(g_dataFolder);
    dm.now = NowAsTDateTime();
    TDataSourceList entry;
    entry.key = SourceKey;
    entry.settingsKey = std::make_shared<TSafeRegistry>();
    entry.settingsKey->OpenKey(QStringLiteral("DataSources\\") + SourceKey, true);
    entry.settingsKey->WriteBool(QStringLiteral("orderByDate"), byDate);
    entry.settingsKey->WriteString(QStringLiteral("directoriesOrder"), QStringLiteral("all"));
    TSafeRegistry folder;
    folder.OpenKey(QStringLiteral("DataSources\\") + SourceKey + QStringLiteral("\\all"), true);
    folder.WriteString(QStringLiteral("directory"), g_pictures);

    RefreshComputerPhotos(entry, dm);  // warms the caches and opens the folder with its watcher
    if (entry.computerPhotos.size() != Pictures) {
        state.SkipWithError("the refresh did not list every picture");
        return;
    }
    for (auto _ : state) {
        RefreshComputerPhotos(entry, dm);
        benchmark::DoNotOptimize(entry.computerPhotos.constData());
    }
    state.SetItemsProcessed(state.iterations() * Pictures);
}
BENCHMARK_CAPTURE(Refresh, by_date, true)
    ->Name("refresh of 20000 pictures, by date")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Refresh, random, false)
    ->Name("refresh of 20000 pictures, random")
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // A throw-away profile: the store opens $XDG_CONFIG_HOME/Tilevista/settings.sqlite.
    QTemporaryDir profile;
    qputenv("XDG_CONFIG_HOME", profile.path().toUtf8());
    g_pictures = profile.filePath(QStringLiteral("pictures"));
    g_dataFolder = profile.filePath(QStringLiteral("data/"));
    QCoreApplication app(argc, argv);  // the folder watcher needs an event dispatcher
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!MakeTree(g_pictures)) {
        std::fprintf(stderr, "cannot make the picture tree in %s\n", qPrintable(g_pictures));
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

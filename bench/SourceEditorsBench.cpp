// The data source editors of computer photos, RSS feeds, Evernote notes and Pinterest boards,
// measured over a store of 200 data sources (50 of each of these types, each computer photos
// source with 5 folders, each Pinterest source with 20 paths): every editor opened 15 times on a
// stored source, from its creation to its first complete paint (median and worst), and once on a
// new source. The goal is under 200 ms each. Run by hand:
//   build/bin/bench_source_editors          (offscreen 1366x768 unless QT_QPA_PLATFORM is set)
#include "Encodings.h"
#include "NewDataSourceEditor.h"
#include "TDM.h"
#include "TFormSettingsDataSource.h"
#include "TSafeRegistry.h"
#include "WindowBenchProfile.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QTest>

#include <cstdio>

namespace {

constexpr int SourcesPerType = 50;
constexpr int FoldersPerSource = 5;
constexpr int PathsPerSource = 20;
constexpr int Openings = 15;
const DataSourceType Types[] = {ComputerPhotosSource, RssSource, EvernoteSource, PinterestSource};

QString SourceName(DataSourceType type, int i) {
    return QStringLiteral("{T%1-%2}").arg(int(type)).arg(i, 3, 10, QLatin1Char('0'));
}

void Configure() {
    for (const DataSourceType type : Types)
        for (int i = 0; i < SourcesPerType; ++i) {
            TSafeRegistry source;
            source.OpenKey(QStringLiteral("DataSources\\") + SourceName(type, i), true);
            source.WriteInteger(QStringLiteral("type"), type);
            source.WriteString(QStringLiteral("notes"), QStringLiteral("source %1").arg(i));
            source.WriteString(QStringLiteral("url"),
                               QStringLiteral("http://feed.invalid/%1").arg(i));
            source.WriteString(QStringLiteral("username"), QStringLiteral("reader"));
            source.WriteString(QStringLiteral("password"), QStringLiteral("secret"));
            QStringList paths, folders;
            for (int p = 0; p < PathsPerSource; ++p)
                paths << QStringLiteral("pinner%1/board%2").arg(i).arg(p);
            source.WriteString(QStringLiteral("pathsOrder"), JoinCommaList(paths));
            if (type != ComputerPhotosSource) continue;
            for (int f = 0; f < FoldersPerSource; ++f) {
                const QString id = NewIdentifier();
                TSafeRegistry folder;
                folder.OpenKey(source.CurrentPath() + QLatin1Char('\\') + id, true);
                folder.WriteString(QStringLiteral("directory"),
                                   QStringLiteral("/home/ann/Pictures/folder %1").arg(f));
                folders << id;
            }
            source.WriteString(QStringLiteral("directoriesOrder"), JoinCommaList(folders));
        }
}

// From creating the editor to its first complete paint.
double OpenedMs(TDM& dm, DataSourceType type, const QString& name) {
    QElapsedTimer clock;
    clock.start();
    const auto editor = NewDataSourceEditor(dm, type, name, nullptr);
    editor->show();
    if (!QTest::qWaitForWindowExposed(editor.get())) return -1;
    const double ms = PaintedMs(*editor, clock);
    editor->hide();
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    const WindowBenchProfile profile;
    QApplication app(argc, argv);
    QGuiApplication::clipboard()->clear();
    Configure();
    TDM dm({});
    dm.StartUp(TDM::UpdateCheckAtStart::None);

    std::printf("data source editors, %d sources stored, creation to first complete paint:\n",
                SourcesPerType * int(std::size(Types)));
    std::printf("  %-40s %10s %10s %14s\n", "editor", "median ms", "worst ms", "new source ms");
    for (const DataSourceType type : Types) {
        QList<double> opened;
        for (int i = 0; i < Openings; ++i) opened << OpenedMs(dm, type, SourceName(type, i));
        const double fresh = OpenedMs(dm, type, NewIdentifier());
        const BenchSummary summary = Summarise(opened);
        const auto editor = NewDataSourceEditor(dm, type, SourceName(type, 0), nullptr);
        std::printf("  %-40s %10.1f %10.1f %14.1f\n", editor->metaObject()->className(),
                    summary.median, summary.worst, fresh);
    }
    return 0;
}

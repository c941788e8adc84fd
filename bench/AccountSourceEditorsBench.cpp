// The first paint of the editors of the account sources (Facebook photos, Instagram photos,
// Twitter trends, Twitter tweets) and of the tag window, with 200 data sources and three
// accounts of each service stored: the median of several openings of the time from creating the
// window to its first complete paint. The trends editor asks for its places after that paint,
// from a service that does not answer here, so only the window itself is measured. Run by hand:
//   build/bin/bench_account_source_editors   (offscreen 1366x768 unless QT_QPA_PLATFORM is set)
#include "TDM.h"
#include "TFormInstagramTagsSuggest.h"
#include "TFormSettingsDataSourcesFacebookPhotos.h"
#include "TFormSettingsDataSourcesInstagramPhotos.h"
#include "TFormSettingsDataSourcesTwitterTrends.h"
#include "TFormSettingsDataSourcesTwitterTweets.h"
#include "WindowBenchProfile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int Sources = 200;
constexpr int Accounts = 3;
constexpr int Rounds = 7;

void Configure() {
    for (int i = 0; i < Accounts; ++i) {
        WriteBenchValues(QStringLiteral("Facebook\\Accounts\\%1").arg(555 + i),
                         {{"name", QStringLiteral("Ann %1").arg(i)}});
        WriteBenchValues(QStringLiteral("Instagram\\Accounts\\%1").arg(42 + i),
                         {{"username", QStringLiteral("cat%1").arg(i)}, {"full_name", "Cat C"}});
        WriteBenchValues(QStringLiteral("Twitter\\Accounts\\%1").arg(9 + i),
                         {{"screen_name", QStringLiteral("bea%1").arg(i)}});
    }
    const int types[] = {0, 1, 3, 7};
    for (int i = 0; i < Sources; ++i)
        WriteBenchValues(QStringLiteral("DataSources\\{source-%1}").arg(i),
                         {{"type", types[i % 4]},
                          {"uid", "556"},
                          {"id", "43"},
                          {"user_id", "10"},
                          {"tags", "cats,dogs,birds,snow,sea,hills,bridges,trains"},
                          {"TweetsType", 1},
                          {"notes", QStringLiteral("source %1").arg(i)}});
}

}  // namespace

int main(int argc, char** argv) {
    const WindowBenchProfile profile;
    QApplication app(argc, argv);
    Configure();
    TDM dm({});
    dm.StartUp(TDM::UpdateCheckAtStart::None);
    TInstagramAccount account;
    dm.Accounts().FindInstagramAccount(QStringLiteral("43"), account);

    const std::pair<const char*, std::function<std::unique_ptr<QDialog>()>> windows[] = {
        {"Facebook photos editor",
         [&] {
             return std::make_unique<TFormSettingsDataSourcesFacebookPhotos>(dm, "{source-100}");
         }},
        {"Instagram photos editor",
         [&] {
             return std::make_unique<TFormSettingsDataSourcesInstagramPhotos>(dm, "{source-101}");
         }},
        {"Twitter trends editor",
         [&] {
             return std::make_unique<TFormSettingsDataSourcesTwitterTrends>(dm, "{source-102}");
         }},
        {"Twitter tweets editor",
         [&] {
             return std::make_unique<TFormSettingsDataSourcesTwitterTweets>(dm, "{source-103}");
         }},
        {"tag window", [&] { return std::make_unique<TFormInstagramTagsSuggest>(dm, account); }},
    };
    std::printf(
        "account source editors, %d sources and %d accounts of each service stored, "
        "median of %d openings, created to first complete paint:\n",
        Sources, Accounts, Rounds);
    for (const auto& [name, open] : windows) {
        QList<double> painted;
        for (int round = 0; round < Rounds; ++round) {
            QElapsedTimer clock;
            clock.start();
            const std::unique_ptr<QDialog> window = open();
            window->show();
            if (!QTest::qWaitForWindowExposed(window.get())) return 1;
            painted << PaintedMs(*window, clock);
            window->hide();
        }
        std::printf("  %-26s %7.1f ms (first opening %.1f ms)\n", name, Summarise(painted).median,
                    painted.first());
    }
    return 0;
}

// Laying out and rendering a frame of 24 large tweet cards (320 x 160, each with its author's
// avatar and banner) on a 1920 x 1080 screen: the frame of 1300 x 1080 holds 4 columns of 6 cards.
// The cards are rendered by a pool of two picture workers, as the engine does, and placed into the
// scene, which is then drawn as the wallpaper picture.
#include "RenderLayout.h"
#include "RenderPool.h"
#include "Scene.h"
#include "TweetLayouts.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The number of cards LayOutTweets must return for the frame; any other count skips the run rather
// than timing a partial frame.
constexpr int Cards = 24;

// The authors' pictures, made once: a 48-pixel avatar and a 1500 x 500 banner each.
const QString& ImagesFolder() {
    // The folder and the flag are static, so the pictures are written once, on the first of the
    // ten repetitions, and the folder is removed only at program exit.
    static QTemporaryDir folder;
    static bool made = false;
    if (!made) {
        for (int i = 0; i < Cards; ++i) {
            QImage avatar(48, 48, QImage::Format_RGB32);
            // Hues step by 15, so the 24 authors get distinct colours from 0 to 345.
            avatar.fill(QColor::fromHsv(i * 15, 200, 200));
            avatar.save(folder.filePath(QStringLiteral("A%1.png").arg(i)));
            QImage banner(1500, 500, QImage::Format_RGB32);
            banner.fill(QColor::fromHsv(i * 15, 80, 120));
            // The temporary painter ends with this statement, so the rectangle is drawn before the
            // banner is saved.
            QPainter(&banner).fillRect(300, 100, 900, 300, QColor::fromHsv(i * 7, 120, 220));
            banner.save(folder.filePath(QStringLiteral("B%1.jpg").arg(i)), "JPEG", 90);
        }
        made = true;
    }
    // Ends in a slash so that callers can append file names directly.
    static const QString path = folder.path() + QLatin1Char('/');
    return path;
}

TTwitterTweets MakeTweets() {
    TTwitterTweets tweets;
    for (int i = 0; i < Cards; ++i) {
        TTwitterTweet tweet;
        tweet.text = QStringLiteral(
                         "Tweet number %1 with a few words about the day, a link "
                         "http://example.org/%1 and a #tag to wrap over lines")
                         .arg(i);
        tweet.user.screen_name = QStringLiteral("author_%1").arg(i);
        // These cache names are the base names of the files that ImagesFolder wrote.
        tweet.user.avatar_cache_name = QStringLiteral("A%1").arg(i);
        tweet.user.banner_cache_name = QStringLiteral("B%1").arg(i);
        // Falls by 0.01 per tweet from the value given as input.now, so every tweet has its own
        // time and tweet 0 the largest.
        tweet.created_at = 45000 - i * 0.01;
        tweets << tweet;
    }
    return tweets;
}

void TweetCardsFrame(benchmark::State& state) {
    const QString& folder = ImagesFolder();
    TTwitterTweets tweets = MakeTweets();
    TweetLayoutInput input;
    input.settings.layout = 1;
    input.settings.banner = true;
    input.frame = QRect(0, 0, 1300, 1080);
    input.imagesFolder = folder;
    input.now = 45000;
    // Made outside the timed loop, so starting the two workers is not measured.
    RenderPool pool(2);
    for (auto _ : state) {
        const QList<TImageLayout> layouts = LayOutTweets(tweets, input);
        if (layouts.size() != Cards) {
            state.SkipWithError("the frame does not hold 24 cards");
            return;
        }
        Scene scene;
        int done = 0, next = 0;
        const auto connection =
            QObject::connect(&pool, &RenderPool::rendered, [&](const RenderResult& result) {
                // owner.layout carries the index submitted as next below, which finds the card's
                // place in the frame.
                const TImageLayout& layout = layouts[result.owner.layout];
                scene.AddPicture({result.image, {layout.left, layout.top}, {}, result.owner});
                ++done;
            });
        while (done < Cards) {
            // When Submit refuses a job, next stays where it is and the same card is offered again
            // after events have run.
            while (next < Cards && pool.Submit({SceneOwner{QStringLiteral("{F}"), 0, next},
                                                [layout = layouts[next]](const std::atomic<bool>&) {
                                                    return RenderLayout(layout, {1, 0, nullptr});
                                                },
                                                std::nullopt}))
                ++next;
            // Blocks until some event arrives, such as a rendered result from a worker, instead of
            // spinning.
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        // Each iteration connects a new handler that captures its own scene and counter by
        // reference; dropping it here keeps later iterations from calling into them.
        QObject::disconnect(connection);
        benchmark::DoNotOptimize(scene.Render(QSize(1920, 1080), Qt::white));
    }
}

}  // namespace

BENCHMARK(TweetCardsFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

/*
 * Checks RenderPool: a fixed number of worker threads, each taking one RenderJob at a time. Submit
 * refuses a job when no worker is free, and results reach the `rendered` signal on the main
 * thread. A job that throws yields a null image, and Stop cuts running jobs short without
 * delivering them. A job with an appearance sends intermediate steps before its final picture. The
 * tests pump the main event loop, with a 5-second limit, until the expected results arrive.
 */
#include "RenderPool.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// The job counts itself in `running`, then holds for holdMs while polling the stop flag every 5
// ms, then returns a side × side red picture. `layout` in its SceneOwner tells the results apart.
RenderJob Job(int layout, int side, std::atomic<int>* running = nullptr, int holdMs = 0) {
    return {SceneOwner{"{F}", 0, layout}, [=](const std::atomic<bool>& stop) {
                if (running) ++*running;
                QElapsedTimer held;
                held.start();
                while (held.elapsed() < holdMs && !stop.load()) QThread::msleep(5);
                QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
                image.fill(Qt::red);
                return image;
            }};
}

}  // namespace

TEST(RenderPool, EachWorkerTakesOneJobAndResultsComeBackOnTheMainThread) {
    RenderPool pool(2);
    std::atomic<int> running = 0;
    QList<RenderResult> results;
    QObject::connect(&pool, &RenderPool::rendered, [&](const RenderResult& r) {
        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
        results << r;
    });
    // Each job holds its worker for 300 ms, so both workers are still busy when the third job is
    // offered.
    ASSERT_TRUE(pool.Submit(Job(0, 10, &running, 300)));
    ASSERT_TRUE(pool.Submit(Job(1, 20, &running, 300)));
    EXPECT_FALSE(pool.HasFreeWorker());
    EXPECT_FALSE(pool.Submit(Job(2, 30))) << "both workers are busy";

    // Results come through queued signals, so they only arrive while the main thread processes
    // events.
    QElapsedTimer waited;
    waited.start();
    while (results.size() < 2 && waited.elapsed() < 5000) QCoreApplication::processEvents();
    ASSERT_EQ(results.size(), 2);
    EXPECT_EQ(running.load(), 2);
    EXPECT_TRUE(pool.HasFreeWorker());
    QSet<int> sides;
    // Job 0 is 10 wide and job 1 is 20 wide, so width minus layout × 10 is 10 for both only when
    // each picture arrives with its own owner.
    for (const RenderResult& r : results) sides.insert(r.image.width() - r.owner.layout * 10);
    EXPECT_EQ(sides, QSet<int>{10}) << "each result carries its own owner";
}

TEST(RenderPool, AJobThatThrowsGivesAnEmptyPictureAndStopEndsRunningJobs) {
    RenderPool pool(1);
    QList<RenderResult> results;
    QObject::connect(&pool, &RenderPool::rendered, [&](const RenderResult& r) { results << r; });
    ASSERT_TRUE(pool.Submit(
        {.owner = SceneOwner{"{F}", 0, 7}, .render = [](const std::atomic<bool>&) -> QImage {
             throw std::runtime_error("broken picture");
         }}));
    QElapsedTimer waited;
    waited.start();
    while (results.isEmpty() && waited.elapsed() < 5000) QCoreApplication::processEvents();
    ASSERT_EQ(results.size(), 1);
    EXPECT_TRUE(results[0].image.isNull());
    EXPECT_EQ(results[0].owner.layout, 7);

    // A one-minute hold that only the stop flag can end within the 2-second limit; the job polls
    // the flag every 5 ms.
    ASSERT_TRUE(pool.Submit(Job(0, 10, nullptr, 60000)));
    QElapsedTimer stopping;
    stopping.start();
    pool.Stop();
    EXPECT_LT(stopping.elapsed(), 2000) << "a running job reads the stop flag";
    EXPECT_FALSE(pool.Submit(Job(1, 10)));
    // One last pass of events would deliver any result of the stopped job.
    QCoreApplication::processEvents();
    EXPECT_EQ(results.size(), 1) << "a stopped job's result is not delivered";
}

// With an appearance the worker stays busy while it shows the steps; the last result alone is
// marked last and holds the picture itself.
TEST(RenderPool, AnAppearanceComesAsStepsBeforeThePicture) {
    // The arguments to PlanAppearance are used as they stand. The test only relies on the count
    // and the sizes of the results.
    RenderPool pool(1);
    QList<RenderResult> results;
    QObject::connect(&pool, &RenderPool::rendered, [&](const RenderResult& r) { results << r; });
    RenderJob job = Job(0, 40);
    job.appearance = PlanAppearance(LayoutKind::Photo, 255, true, true);
    ASSERT_TRUE(pool.Submit(job));

    // The first result is a step. The worker must still be busy then, and the loop below waits for
    // the result marked last.
    QElapsedTimer waited;
    waited.start();
    while (results.isEmpty() && waited.elapsed() < 5000) QCoreApplication::processEvents();
    EXPECT_FALSE(pool.HasFreeWorker()) << "busy while the steps go on";
    while ((results.isEmpty() || !results.last().last) && waited.elapsed() < 5000)
        QCoreApplication::processEvents();
    ASSERT_EQ(results.size(), 8) << "seven steps, then the picture";
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(results[i].last) << i;
    // The first step is a small 6 × 6 picture. The last result is the full 40 × 40 picture, opaque
    // at its corner.
    EXPECT_EQ(results[0].image.size(), QSize(6, 6));
    EXPECT_EQ(results.last().image.size(), QSize(40, 40));
    EXPECT_EQ(qAlpha(results.last().image.pixel(0, 0)), 255);
    EXPECT_TRUE(pool.HasFreeWorker());
}

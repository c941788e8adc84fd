/*
 * Checks that an exception thrown from a worker's Fetch still ends the refresh. The scheduler's
 * entry leaves busy, gets a problem text, and has its last check set to the fixture's now, so it
 * comes due again later.
 */
#include "FetchWorker.h"

#include "FeedFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class ThrowingWorker final : public FetchWorker {
public:
    using FetchWorker::FetchWorker;

private:
    void Fetch() override { throw std::runtime_error("cannot go on"); }
};

TEST(FetchWorker, AWorkerThatThrowsEndsItsRefreshAndIsDueAgainLater) {
    FeedFixture f;
    f.scheduler.SetFetchStarter(RssSource, [&f](TDataSourceList& entry, DataModuleAccess& dm) {
        FetchWorker::Launch(new ThrowingWorker(entry.key, f.HandOver(), dm), entry);
    });
    f.AddSource(RssSource, {});
    ASSERT_TRUE(f.Refresh()) << "the entry stays busy";
    EXPECT_EQ(f.Entry().problem, "the fetch failed unexpectedly");
    EXPECT_EQ(f.Entry().lastCheck, f.now);
}

}  // namespace

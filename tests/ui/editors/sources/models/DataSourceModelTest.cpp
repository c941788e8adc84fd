// What every data source editor does to its source's key, over a real store: the key made and
// typed on opening, the notes and interval, names that are no key names, the stored type that
// the routes read, and the close step that hands the source to its fetcher at once.
#include "DataSourceModel.h"

#include "DataModuleFixture.h"
#include "DataSourceScheduler.h"
#include "QtPrinters.h"
#include "StoredDataSourceType.h"
#include "TempProfile.h"
#include "TestStore.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// An empty list when the key cannot be opened, so a missing key and one with no values compare the
// same.
QStringList ValueNames(const QString& keyPath) {
    TSafeRegistry key;
    return key.OpenKey(keyPath, false) ? key.GetValueNames() : QStringList();
}

}  // namespace

TEST(DataSourceModel, OpeningANewSourceCreatesItWithItsTypeAndTheIntervalItShows) {
    TempProfile profile;
    // Constructing the model for a name with no key creates the key and marks the source new.
    DataSourceModel source(QStringLiteral("{NEW}"), RssSource);
    ASSERT_TRUE(source.IsOpen());
    EXPECT_TRUE(source.IsNew());
    // Only the interval and the type are written on opening; notes stay absent until written.
    EXPECT_EQ(ValueNames("DataSources\\{NEW}"), QStringList({"checkInterval", "type"}));
    EXPECT_EQ(TestStore::Write("DataSources\\{NEW}").RInteger("checkInterval", -1), 600000);
    EXPECT_EQ(TestStore::Write("DataSources\\{NEW}").RInteger("type", -1), int(RssSource));
    EXPECT_EQ(source.Notes(), "");
    // 600000 ms / 60000 = 10 minutes.
    EXPECT_EQ(source.IntervalMinutes(), 10);
}

TEST(DataSourceModel, OpeningAStoredSourceKeepsItsValues) {
    TempProfile profile;
    // 7 × 60000 + 59999 = 479999 ms, just under 8 minutes.
    TestStore::AddDataSource("{OLD}", PinterestSource,
                             {{"notes", "boards"}, {"checkInterval", 7 * 60000 + 59999}});
    DataSourceModel source(QStringLiteral("{OLD}"), PinterestSource);
    EXPECT_FALSE(source.IsNew());
    EXPECT_EQ(source.Notes(), "boards");
    EXPECT_EQ(source.IntervalMinutes(), 7);  // cut toward zero
}

TEST(DataSourceModel, TheIntervalIsStoredInMillisecondsWithinItsRange) {
    const struct {
        int minutes;
        int storedMs;
    } cases[] = {{5, 300000}, {10, 600000}, {1200, 72000000}, {4, 300000},
                 {0, 300000}, {-3, 300000}, {1201, 72000000}};
    TempProfile profile;
    DataSourceModel source(QStringLiteral("{S}"), RssSource);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutes);
        source.WriteIntervalMinutes(c.minutes);
        EXPECT_EQ(TestStore::Write("DataSources\\{S}").RInteger("checkInterval", -1), c.storedMs);
    }
    source.WriteNotes("morning news");
    EXPECT_EQ(TestStore::Write("DataSources\\{S}").RString("notes"), "morning news");
}

TEST(DataSourceModel, ANameThatIsNoKeyNameOpensAndWritesNothing) {
    TempProfile profile;
    // An empty name, one naming a key below another, and a lone backslash.
    for (const QString& name : {QString(), QStringLiteral("{A}\\{B}"), QStringLiteral("\\")}) {
        SCOPED_TRACE(name.toStdString());
        DataSourceModel source(name, RssSource);
        EXPECT_FALSE(source.IsOpen());
        source.WriteNotes("x");
        source.WriteIntervalMinutes(30);
        // Writes are dropped, and the interval reads the default 10 minutes.
        EXPECT_EQ(source.IntervalMinutes(), 10);
    }
    EXPECT_FALSE(TestStore::KeyExists("DataSources\\{A}"));
    TSafeRegistry sources;
    // DataSources is either absent or has no source keys below it.
    EXPECT_TRUE(!sources.OpenKey("DataSources", false) || sources.GetKeyNames().isEmpty());
}

TEST(StoredDataSourceType, OnlyAnExistingSourceOfAKnownTypeHasOne) {
    TempProfile profile;
    TestStore::AddDataSource("{RSS}", RssSource);
    TestStore::AddDataSource("{ODD}", RssSource, {{"type", 8}});
    TestStore::Write("DataSources\\{NONE}", {{"notes", "no type"}});
    const struct {
        QString name;
        std::optional<DataSourceType> type;
    } cases[] = {{"{RSS}", RssSource},      {"{rss}", RssSource},     {"{ODD}", std::nullopt},
                 {"{NONE}", std::nullopt},  {"{GONE}", std::nullopt}, {"", std::nullopt},
                 {"{RSS}\\x", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(StoredDataSourceType(c.name), c.type);
    }
    // Looking up a missing source does not create its key.
    EXPECT_FALSE(TestStore::KeyExists("DataSources\\{GONE}"));
}

// A source checked a moment ago is handed to its fetcher when its editor closes, so a changed
// address shows at once; afterwards the model writes nothing more.
TEST(DataSourceModel, CloseHandsTheSourceToItsFetcherAtOnce) {
    TempProfile profile;
    TestStore::AddSourceInUse("{FEED}", RssSource);
    DataModuleFixture dm(profile.DataFolder());
    DataSourceScheduler scheduler(dm);
    QStringList started;
    scheduler.SetFetchStarter(
        RssSource, [&started](TDataSourceList& entry, DataModuleAccess&) { started << entry.key; });
    scheduler.MarkDataSourcesInUse();
    ASSERT_NE(scheduler.Find("{FEED}"), nullptr);
    // Checked just now, the source is not due, so the regular refresh leaves it alone.
    scheduler.Find("{FEED}")->lastCheck = dm.now;

    DataSourceModel source(QStringLiteral("{FEED}"), RssSource);
    scheduler.RefreshDueDataSources();
    EXPECT_TRUE(started.isEmpty());
    // Close starts the fetch at once, whatever the time of the last check.
    source.Close(scheduler);
    EXPECT_EQ(started, QStringList{"{FEED}"});
    EXPECT_FALSE(source.IsOpen());
    // Once closed, writes are dropped and the notes value stays unset.
    source.WriteNotes("after closing");
    EXPECT_EQ(TestStore::Write("DataSources\\{FEED}").StringOr("notes"), "");
}

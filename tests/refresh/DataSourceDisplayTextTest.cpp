/*
 * Checks DataSourceDisplayText, which reads a data source and the accounts it names from the test
 * store. It builds a long text prefixed by the head function and a short text without that prefix,
 * or returns nothing for an unknown or empty key. One table covers each source type with and
 * without notes, accounts and addresses; another test reads the enabled flag.
 */
#include "DataSourceDisplayText.h"
#include "TempProfile.h"
#include "TestStore.h"

#include <gtest/gtest.h>

namespace {

// Takes the third dot-separated section of the given key and prefixes Head, so a.b.4.c gives
// Head4. The expected texts show this section carries each case's type number.
QString Head(const QString& key) {
    return key.section('.', 2, 2).prepend("Head");
}

}  // namespace

TEST(DataSourceDisplayText, NamesEachTypeByItsAccountNotesAndAddress) {
    struct Case {
        const char* what;
        TestStore::Values source;
        QString longText, shortText;
    };
    const std::vector<Case> cases = {
        {"facebook",
         {{"type", 0}, {"uid", "42"}, {"notes", "family"}},
         "Head0 - Ann - family",
         "Ann"},
        // A source whose account was removed has no text.
        {"facebook, account gone", {{"type", 0}, {"uid", "43"}, {"notes", "n"}}, "", ""},
        {"instagram, account gone", {{"type", 1}, {"id", "gone"}}, "", ""},
        {"tweets, account gone", {{"type", 7}, {"user_id", "8"}, {"notes", "n"}}, "", ""},
        {"trends, account gone", {{"type", 3}, {"user_id", "8"}, {"woeidLocation", "P"}}, "", ""},
        {"instagram",
         {{"type", 1}, {"id", "ig"}, {"notes", "n"}},
         "Head1 - Ig Full - iguser - n",
         "Ig Full - iguser"},
        {"instagram without full name", {{"type", 1}, {"id", "ig2"}}, "Head1 - only", "only"},
        {"computer photos",
         {{"type", 2}, {"notes", "trips"}, {"directoriesOrder", "{D1},{D2},{D3},{gone}"}},
         "Head2 - trips (Directories enabled = 2) (Directories disabled = 1)",
         "trips (Directories enabled = 2) (Directories disabled = 1)"},
        {"computer photos, no folders", {{"type", 2}}, "Head2", ""},
        {"tweets", {{"type", 7}, {"user_id", "9"}, {"notes", "home"}}, "Head7 - tw - home", "tw"},
        {"tweets, no account",
         {{"type", 7}, {"user_id", "0"}, {"notes", "home"}},
         "Head7 - home",
         "home"},
        {"trends",
         {{"type", 3}, {"user_id", "9"}, {"woeidLocation", "Paris"}},
         "Head3 - tw - Paris",
         "tw - Paris"},
        {"trends, no account",
         {{"type", 3}, {"notes", "n"}, {"woeidLocation", "Paris"}},
         "Head3 - n - Paris",
         "n - Paris"},
        {"trends, only location",
         {{"type", 3}, {"woeidLocation", "Paris"}},
         "Head3 - Paris",
         "Paris"},
        {"rss",
         {{"type", 4}, {"notes", "news"}, {"url", "http://feed.test/rss"}},
         "Head4 - news - http://feed.test/rss",
         "news - http://feed.test/rss"},
        {"rss, only address",
         {{"type", 4}, {"url", "http://feed.test/rss"}},
         "Head4 - http://feed.test/rss",
         "http://feed.test/rss"},
        {"pinterest", {{"type", 6}, {"notes", "pins"}}, "Head6 - pins", "pins"},
        {"evernote", {{"type", 5}}, "Head5", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh profile for each case, after which the same accounts and folder keys are written
        // again, so only the source values differ between cases.
        TempProfile profile;
        // Only Facebook account 42, Instagram ig and ig2, and Twitter 9 exist. uid 43, id gone and
        // user_id 8 name removed accounts, which empties both texts, while user_id 0 counts as no
        // account and falls back to the notes.
        TestStore::Write("Facebook\\Accounts\\42", {{"name", "Ann"}});
        TestStore::Write("Instagram\\Accounts\\ig",
                         {{"full_name", "Ig Full"}, {"username", "iguser"}});
        TestStore::Write("Instagram\\Accounts\\ig2", {{"username", "only"}});
        TestStore::Write("Twitter\\Accounts\\9", {{"screen_name", "tw"}});
        // Of the folders in directoriesOrder, D1 with no enabled value and D2 with enabled true
        // give enabled = 2. D3 gives disabled = 1, and gone, having no key, is not counted.
        TestStore::Write("DataSources\\{S}\\{D1}", {});
        TestStore::Write("DataSources\\{S}\\{D2}", {{"enabled", true}});
        TestStore::Write("DataSources\\{S}\\{D3}", {{"enabled", false}});
        TestStore::Write("DataSources\\{S}", c.source);
        const auto longForm = DataSourceDisplayText("{S}", false, Head);
        const auto shortForm = DataSourceDisplayText("{S}", true, Head);
        // Every source here exists, so both forms must return a value before their texts are
        // compared.
        ASSERT_TRUE(longForm && shortForm);
        EXPECT_EQ(longForm->text, c.longText);
        EXPECT_EQ(shortForm->text, c.shortText);
    }
}

TEST(DataSourceDisplayText, TellsWhetherTheSourceIsEnabledAndNothingForAMissingOne) {
    TempProfile profile;
    // A source with no enabled value counts as enabled.
    TestStore::Write("DataSources\\{on}", {{"type", 4}});
    TestStore::Write("DataSources\\{off}", {{"type", 4}, {"enabled", false}});
    EXPECT_TRUE(DataSourceDisplayText("{on}", true, Head)->enabled);
    EXPECT_FALSE(DataSourceDisplayText("{off}", true, Head)->enabled);
    EXPECT_FALSE(DataSourceDisplayText("{missing}", true, Head).has_value());
    EXPECT_FALSE(DataSourceDisplayText("", true, Head).has_value());
}

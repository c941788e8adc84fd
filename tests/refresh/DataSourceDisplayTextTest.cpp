#include "DataSourceDisplayText.h"
#include "TSafeRegistry.h"
#include "TempProfile.h"

#include <gtest/gtest.h>

namespace {

QString head(const QString& key) {
    return key.section('.', 2, 2).prepend("Head");
}

void write(const QString& path, const QList<std::pair<QString, QVariant>>& values) {
    TSafeRegistry key;
    ASSERT_TRUE(key.OpenKey(path, true));
    for (const auto& [name, value] : values) {
        if (value.typeId() == QMetaType::Int)
            key.WriteInteger(name, value.toInt());
        else if (value.typeId() == QMetaType::Bool)
            key.WriteBool(name, value.toBool());
        else
            key.WriteString(name, value.toString());
    }
}

}  // namespace

TEST(DataSourceDisplayText, NamesEachTypeByItsAccountNotesAndAddress) {
    struct Case {
        const char* what;
        QList<std::pair<QString, QVariant>> source;
        QString longText, shortText;
    };
    const std::vector<Case> cases = {
        {"facebook",
         {{"type", 0}, {"uid", "42"}, {"notes", "family"}},
         "Head0 - Ann - family",
         "Ann"},
        {"facebook, account gone", {{"type", 0}, {"uid", "43"}}, "Head0 - ", ""},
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
        TempProfile profile;
        write("Facebook\\Accounts\\42", {{"name", "Ann"}});
        write("Instagram\\Accounts\\ig", {{"full_name", "Ig Full"}, {"username", "iguser"}});
        write("Instagram\\Accounts\\ig2", {{"username", "only"}});
        write("Twitter\\Accounts\\9", {{"screen_name", "tw"}});
        write("DataSources\\{S}\\{D1}", {});
        write("DataSources\\{S}\\{D2}", {{"enabled", true}});
        write("DataSources\\{S}\\{D3}", {{"enabled", false}});
        write("DataSources\\{S}", c.source);
        const auto longForm = DataSourceDisplayText("{S}", false, head);
        const auto shortForm = DataSourceDisplayText("{S}", true, head);
        ASSERT_TRUE(longForm && shortForm);
        EXPECT_EQ(longForm->text, c.longText);
        EXPECT_EQ(shortForm->text, c.shortText);
    }
}

TEST(DataSourceDisplayText, TellsWhetherTheSourceIsEnabledAndNothingForAMissingOne) {
    TempProfile profile;
    write("DataSources\\{on}", {{"type", 4}});
    write("DataSources\\{off}", {{"type", 4}, {"enabled", false}});
    EXPECT_TRUE(DataSourceDisplayText("{on}", true, head)->enabled);
    EXPECT_FALSE(DataSourceDisplayText("{off}", true, head)->enabled);
    EXPECT_FALSE(DataSourceDisplayText("{missing}", true, head).has_value());
    EXPECT_FALSE(DataSourceDisplayText("", true, head).has_value());
}

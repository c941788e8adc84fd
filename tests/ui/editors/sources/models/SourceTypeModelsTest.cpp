// The values of the computer photos, RSS, Evernote and Pinterest editors over a real store:
// folder and path lists kept in step with their order values, what each type counts as having
// something to fetch, and the address taken from the clipboard.
#include "ClipboardAddress.h"
#include "ComputerPhotosSourceModel.h"
#include "DataSourceModel.h"
#include "EvernoteSourceModel.h"
#include "PinterestSourceModel.h"
#include "QtPrinters.h"
#include "RssSourceModel.h"
#include "ScopedEnvironment.h"
#include "TempProfile.h"
#include "TestStore.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The source every test here works on, and its key.
const QString Source = QStringLiteral("{SRC}");
const QString SourceKey = QStringLiteral("DataSources\\{SRC}");

// Reads one value of the source's key as text, opening the key anew for each read.
QString Stored(const QString& name) {
    return TestStore::Write(SourceKey).StringOr(name);
}

// Folder ids in the order the model lists them.
QStringList Ids(const QList<PhotoFolder>& folders) {
    QStringList ids;
    for (const PhotoFolder& folder : folders) ids << folder.id;
    return ids;
}

}  // namespace

TEST(ClipboardAddress, TakesOneLineThatLooksLikeAWebAddress) {
    const struct {
        QString clipboard;
        QString taken;
    } cases[] = {
        {"http://news.example/feed", "http://news.example/feed"},
        {"  HTTPS://news.example/feed\n", "HTTPS://news.example/feed"},
        {"www.example.org", "www.example.org"},
        {"ftp://files.example/rss", "ftp://files.example/rss"},
        {"www.ab", ""},  // shorter than 7 characters
        {"http:/", ""},
        {"news.example/feed", ""},
        {"file:///etc/passwd", ""},
        {"http://a.example/1\nhttp://b.example/2", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clipboard.toStdString());
        EXPECT_EQ(ClipboardAddress(c.clipboard), c.taken);
    }
}

TEST(RssSourceModel, StoresItsValuesAsTypedAndCanFetchOnlyAWebAddress) {
    TempProfile profile;
    // The DataSourceModel creates the key first, so the type model below has a key to write into.
    DataSourceModel source(Source, RssSource);
    RssSourceModel rss(Source);
    EXPECT_TRUE(rss.HasNoUrl());
    EXPECT_FALSE(rss.CanFetch());
    // User name and password are stored exactly as typed, spaces and commas included.
    rss.WriteUsername(" reader ");
    rss.WritePassword(" pa,ss word ");
    EXPECT_EQ(Stored("username"), " reader ");
    EXPECT_EQ(Stored("password"), " pa,ss word ");
    const struct {
        QString url;
        bool canFetch;
    } cases[] = {{"   ", false},
                 {"http://news.example/feed", true},
                 {"  www.news.example  ", true},
                 {"news.example/feed", false},
                 {"javascript:alert(1)", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        rss.WriteUrl(c.url);
        EXPECT_EQ(Stored("url"), c.url);
        EXPECT_EQ(rss.HasNoUrl(), c.url.trimmed().isEmpty());
        EXPECT_EQ(rss.CanFetch(), c.canFetch);
    }
}

TEST(EvernoteSourceModel, StoresTheUserNameAndPasswordAsTyped) {
    TempProfile profile;
    // A query value the editor has no field for, checked at the end to be left untouched.
    TestStore::AddDataSource(Source, EvernoteSource, {{"username", "ann"}, {"query", "tag:x"}});
    EvernoteSourceModel notes(Source);
    EXPECT_EQ(notes.Username(), "ann");
    // A non-ASCII letter and a trailing space survive the round trip.
    notes.WritePassword("p\u00e4ss ");
    EXPECT_EQ(notes.Password(), "p\u00e4ss ");
    EXPECT_EQ(Stored("query"), "tag:x");
}

TEST(ComputerPhotosSourceModel, ListsTheFoldersOfItsOrderThatHaveAKey) {
    TempProfile profile;
    QTemporaryDir photos;
    TestStore::AddPhotoFolder(Source, "{A}", photos.path(), true);
    TestStore::AddPhotoFolder(Source, "{B}", photos.path() + "/gone", false, false);
    // An id without a key, and a key not named in the order, are both left out.
    TestStore::Write(SourceKey, {{"directoriesOrder", "{B},{NOKEY},{A}"}});
    TestStore::Write(SourceKey + "\\{UNLISTED}", {{"directory", photos.path()}});
    // Folders follow directoriesOrder, {B} before {A}, with {NOKEY} and {UNLISTED} dropped.
    ComputerPhotosSourceModel model(Source);
    const QList<PhotoFolder> folders = model.Folders();
    ASSERT_EQ(Ids(folders), (QStringList{"{B}", "{A}"}));
    EXPECT_EQ(folders[0].directory, photos.path() + "/gone");
    EXPECT_FALSE(folders[0].includeSubDirectories);
    EXPECT_FALSE(folders[0].enabled);
    // {B} points at a path never made, so exists is false; it is also disabled.
    EXPECT_FALSE(folders[0].exists);
    EXPECT_TRUE(folders[1].includeSubDirectories);
    EXPECT_TRUE(folders[1].enabled);
    EXPECT_TRUE(folders[1].exists);
    EXPECT_TRUE(model.CanFetch());
    // {A} is the only enabled folder, so disabling it leaves nothing to fetch.
    model.WriteEnabled("{A}", false);
    EXPECT_FALSE(model.CanFetch());
    EXPECT_FALSE(TestStore::Write(SourceKey + "\\{A}").BoolOr("enabled", true));
}

TEST(ComputerPhotosSourceModel, AddRemoveAndMoveKeepTheOrderInStep) {
    TempProfile profile;
    // The DataSourceModel makes the key; with no folders yet there is nothing to fetch.
    DataSourceModel source(Source, ComputerPhotosSource);
    ComputerPhotosSourceModel model(Source);
    EXPECT_FALSE(model.CanFetch());
    const QString first = model.AddFolder("/photos/one", true);
    const QString second = model.AddFolder("/photos/two", false);
    const QString third = model.AddFolder("/photos/three", true);
    // Each new folder gets an id of 38 characters and is appended to the end of the order.
    ASSERT_EQ(first.size(), 38);
    EXPECT_EQ(Stored("directoriesOrder"), first + "," + second + "," + third);
    TSafeRegistry added = TestStore::Write(SourceKey + "\\" + second);
    EXPECT_EQ(added.RString("directory"), "/photos/two");
    // A new folder starts enabled, with the subfolder choice as passed.
    EXPECT_TRUE(added.RBool("enabled", false));
    EXPECT_FALSE(added.RBool("includeSubDirectories", true));

    const struct {
        int from, to;
        QStringList order;
    } moves[] = {{2, 1, {first, third, second}},  {0, 2, {third, second, first}},
                 {1, 9, {third, first, second}},  {5, 0, {third, first, second}},
                 {0, -1, {third, first, second}}, {2, 0, {second, third, first}}};
    // Each move starts from the order the previous one left: first, second, third with 2 to 1
    // gives first, third, second; a target past the end moves to the end; a source index out of
    // range or a negative target changes nothing.
    for (const auto& move : moves) {
        SCOPED_TRACE(testing::Message() << move.from << " to " << move.to);
        model.MoveFolder(move.from, move.to);
        EXPECT_EQ(Ids(model.Folders()), move.order);
        EXPECT_EQ(Stored("directoriesOrder"), move.order.join(','));
    }
    // Removing a folder takes its id out of the order and deletes its key; the two left are still
    // enabled, so fetching stays possible.
    model.RemoveFolder(third);
    EXPECT_EQ(Stored("directoriesOrder"), second + "," + first);
    EXPECT_FALSE(TestStore::KeyExists(SourceKey + "\\" + third));
    EXPECT_TRUE(model.CanFetch());
}

TEST(ComputerPhotosSourceModel, OrderByDateKeepsTheRandomChoiceItsOpposite) {
    TempProfile profile;
    DataSourceModel source(Source, ComputerPhotosSource);
    ComputerPhotosSourceModel model(Source);
    // A new source orders by date and not by list.
    EXPECT_TRUE(model.OrderByDate());
    EXPECT_FALSE(model.OrderByList());
    for (const bool byDate : {false, true}) {
        // Writing the date order also writes orderRandom as its opposite, so the two never agree.
        model.WriteOrderByDate(byDate);
        TSafeRegistry key = TestStore::Write(SourceKey);
        EXPECT_EQ(key.RBool("orderByDate", !byDate), byDate);
        EXPECT_EQ(key.RBool("orderRandom", byDate), !byDate);
        EXPECT_EQ(model.OrderByDate(), byDate);
    }
    // The last folder is kept once for the program under General, not in the source's key, which
    // is why these calls are static.
    ComputerPhotosSourceModel::WriteLastImageDir("/home/ann/Pictures");
    EXPECT_EQ(ComputerPhotosSourceModel::LastImageDir(), "/home/ann/Pictures");
    EXPECT_EQ(TestStore::Write("General").RString("LastImageDir"), "/home/ann/Pictures");
}

// A folder picker never opens in the program's working folder: the last folder chosen while it
// exists, else the pictures folder, else home.
TEST(ComputerPhotosSourceModel, TheFolderPickerStartsInAFolderOfTheUsers) {
    TempProfile profile;
    const QString home = profile.Root() + "/home";
    const QString pictures = home + "/Pictures";
    const QString chosen = profile.Root() + "/holiday";
    ScopedEnvironment homeIs("HOME", home.toUtf8());
    const struct {
        const char* what;
        QString lastChosen;
        bool picturesExist;
        QString start;
    } cases[] = {
        {"the last folder chosen", chosen, true, chosen},
        {"the last one gone: pictures", profile.Root() + "/gone", true, pictures},
        {"none chosen: pictures", "", true, pictures},
        {"no pictures folder: home", "", false, home},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round starts with home emptied and made again, with or without its Pictures folder.
        QDir(home).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(c.picturesExist ? pictures : home));
        // The chosen folder is made every round; the gone one never is, so choosing it falls back
        // as if nothing were chosen.
        ASSERT_TRUE(QDir().mkpath(chosen));
        ComputerPhotosSourceModel::WriteLastImageDir(c.lastChosen);
        EXPECT_EQ(ComputerPhotosSourceModel::FolderPickerStart(), c.start);
    }
}

// A board address names the board and its pinner: both are added when new, only the one that
// is missing otherwise, each written as it is appended.
TEST(PinterestSourceModel, AddsTheBoardAndThenThePinnerWhenEachIsNew) {
    const struct {
        QString stored;
        PinterestPaths found;
        int added;
        QString after;
    } cases[] = {
        {"", {.pinner = "anna", .board = "anna/cats"}, 2, "anna/cats,anna"},
        {"anna", {.pinner = "anna", .board = "anna/cats"}, 1, "anna,anna/cats"},
        {"anna/cats", {.pinner = "anna", .board = "anna/cats"}, 1, "anna/cats,anna"},
        {"anna/cats,anna", {.pinner = "anna", .board = "anna/cats"}, 0, "anna/cats,anna"},
        {"bob", {.pinner = "anna", .board = ""}, 1, "bob,anna"},
        {"bob", {}, 0, "bob"},
        // A name with a comma would split into two paths in the stored list.
        {"bob", {.pinner = "x,y", .board = "x,y/b"}, 0, "bob"},
    };
    // Each round gets a fresh profile holding the stored list as given; paths already present are
    // not added again, new ones are appended board first, then pinner, and the count says how many
    // were added.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        TempProfile profile;
        TestStore::AddDataSource(Source, PinterestSource, {{"pathsOrder", c.stored}});
        PinterestSourceModel model(Source);
        EXPECT_EQ(model.AddPaths(c.found), c.added);
        EXPECT_EQ(Stored("pathsOrder"), c.after);
        // A source can fetch as long as its path list is not empty.
        EXPECT_EQ(model.CanFetch(), !c.after.isEmpty());
    }
}

TEST(PinterestSourceModel, MovesAndRemovesPathsAndKeepsItsOrder) {
    TempProfile profile;
    // orderBy 7 is outside the known orders and reads as List.
    TestStore::AddDataSource(Source, PinterestSource, {{"pathsOrder", "a,b,c"}, {"orderBy", 7}});
    PinterestSourceModel model(Source);
    EXPECT_EQ(model.OrderBy(), PinterestSourceModel::Order::List);
    // Index 2 moved to the top gives c,a,b.
    model.MovePath(2, 0);
    EXPECT_EQ(Stored("pathsOrder"), "c,a,b");
    model.MovePath(0, 3);  // below the last: the end
    EXPECT_EQ(Stored("pathsOrder"), "a,b,c");
    // An index past the end moves nothing.
    model.MovePath(3, 0);
    EXPECT_EQ(Stored("pathsOrder"), "a,b,c");
    // Removing index 1 drops b; index 2 is then past the end and removes nothing.
    model.RemovePath(1);
    EXPECT_EQ(model.Paths(), (QStringList{"a", "c"}));
    model.RemovePath(2);
    EXPECT_EQ(Stored("pathsOrder"), "a,c");
    for (const auto order : {PinterestSourceModel::Order::Random, PinterestSourceModel::Order::Date,
                             PinterestSourceModel::Order::List}) {
        model.WriteOrderBy(order);
        // Each order is stored as its enum value and reads back the same.
        EXPECT_EQ(TestStore::Write(SourceKey).RInteger("orderBy", -1), int(order));
        EXPECT_EQ(model.OrderBy(), order);
    }
}

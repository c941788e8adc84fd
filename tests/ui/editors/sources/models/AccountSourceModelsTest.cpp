// What the editors of the account sources read and write in a source's key, over a real store:
// the account lists and which entry a stored id selects, the Facebook span, the photos' order and
// size, the tag list, the trends place and the tweets' kind.
#include "AccountEntries.h"
#include "FacebookPhotosSourceModel.h"
#include "InstagramPhotosSourceModel.h"
#include "QtPrinters.h"
#include "TempProfile.h"
#include "TestStore.h"
#include "TwitterTrendsSourceModel.h"
#include "TwitterTweetsSourceModel.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The one source name these tests use, and the key under DataSources that holds its values.
const QString Source = QStringLiteral("{SOURCE}");
const QString Key = QStringLiteral("DataSources\\{SOURCE}");

// Opens the source's key anew at each call, so every check reads the store as it stands at that
// moment.
TSafeRegistry Stored() {
    return TestStore::Write(Key);
}

// Joins each entry as text#id, so one comparison covers both what the list shows and the id it
// stands for.
QStringList Texts(const QList<AccountEntry>& entries) {
    QStringList texts;
    for (const AccountEntry& entry : entries) texts << entry.text + "#" + entry.id;
    return texts;
}

TEST(AccountEntries, EachServiceNamesItsAccountsAndTheStoredIdSelectsOne) {
    TFacebookAccounts facebook(2);
    // A 19-digit odd uid, beyond what a double holds exactly; the expected text shows it kept
    // digit for digit.
    facebook[0].uid = 5550000000000000001;
    facebook[0].name = "Ann";
    facebook[1].uid = 556;
    facebook[1].name = "Abe";
    TInstagramAccounts instagram(2);
    instagram[0].id = "42";
    instagram[0].username = "cat";
    instagram[0].full_name = "Cat C";
    instagram[1].id = "43";
    instagram[1].username = "dan";
    TTwitterAccounts twitter(1);
    twitter[0].user_id = -2;  // an id above the signed range, kept in its bits
    twitter[0].screen_name = "bea";

    // The account entries show the name alone, in the order the accounts are given.
    EXPECT_EQ(Texts(FacebookAccountEntries(facebook)),
              (QStringList{"Ann#5550000000000000001", "Abe#556"}));
    // The full name follows the user name in brackets only when there is one.
    EXPECT_EQ(Texts(InstagramAccountEntries(instagram)), (QStringList{"cat (Cat C)#42", "dan#43"}));
    // -2 read as an unsigned 64-bit number is 2^64 − 2 = 18446744073709551614, the id shown here
    // and written later.
    EXPECT_EQ(Texts(TwitterAccountEntries(twitter)), (QStringList{"bea#18446744073709551614"}));

    struct Case {
        QString stored;
        int index;
    };
    // A stored id picks the entry with that id; "0", an empty id and one that matches no entry all
    // fall back to the first entry.
    const Case cases[] = {{"556", 1}, {"5550000000000000001", 0}, {"0", 0}, {"", 0}, {"557", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        EXPECT_EQ(ChosenAccountIndex(FacebookAccountEntries(facebook), c.stored), c.index);
    }
    // With no entries there is nothing to select, and the index is -1.
    EXPECT_EQ(ChosenAccountIndex({}, "556"), -1);
}

TEST(AccountSourceModels, EachReadsItsDefaultsFromANewKeyAndWritesItsAccountValue) {
    TempProfile profile;
    // A key holding only what AddDataSource writes for a new source, so each model below reads its
    // defaults.
    TestStore::AddDataSource(Source, FacebookPhotosSource);
    {
        FacebookPhotosSourceModel facebook(Source);
        // A Facebook or Twitter source with no account reads "0", an Instagram one an empty id.
        EXPECT_EQ(facebook.AccountId(), "0");
        // The default span is one day and no hours.
        EXPECT_EQ(facebook.HowFarBack(), (FacebookPhotosSourceModel::Span{1, 0}));
        EXPECT_EQ(facebook.Order(), PhotoOrder::Mixed);
        EXPECT_EQ(facebook.QualityPosition(), 0);
        QList<bool> flags;
        for (const SourceFlag& flag : FacebookPhotosSourceModel::Flags)
            flags << facebook.Flag(flag);
        // Flags are read in the order of the model's Flags list.
        EXPECT_EQ(flags, (QList<bool>{false, true, true, false}));
        facebook.WriteAccountId("556");
        // Each service keeps its account under its own value name: uid here, id for Instagram,
        // user_id for Twitter.
        EXPECT_EQ(Stored().RString("uid"), "556");
    }
    {
        InstagramPhotosSourceModel instagram(Source);
        EXPECT_EQ(instagram.AccountId(), "");
        EXPECT_EQ(instagram.Tags(), QStringList());
        QList<bool> flags;
        for (const SourceFlag& flag : InstagramPhotosSourceModel::Flags)
            flags << instagram.Flag(flag);
        EXPECT_EQ(flags, (QList<bool>{true, true, false, false}));
        instagram.WriteAccountId("42");
        EXPECT_EQ(Stored().RString("id"), "42");
    }
    {
        TwitterTrendsSourceModel trends(Source);
        EXPECT_EQ(trends.AccountId(), "0");
        // A new trends source reads place "1" until a place is written.
        EXPECT_EQ(trends.Woeid(), "1");
        EXPECT_FALSE(trends.Flag(TwitterTrendsSourceModel::RemoveHashTags));
        // The id above the signed range is written as the same decimal text that was handed in.
        trends.WriteAccountId("18446744073709551614");
        EXPECT_EQ(Stored().RString("user_id"), "18446744073709551614");
    }
    TwitterTweetsSourceModel tweets(Source);
    EXPECT_EQ(tweets.TweetsType(), 0);
}

TEST(FacebookPhotosSourceModel, TheSpanIsStoredInDaysAndNeverZero) {
    struct Case {
        FacebookPhotosSourceModel::Span written;
        FacebookPhotosSourceModel::Span stored;
        double days;
    };
    // A zero span is stored as one hour, 1/24 of a day; every other span is stored as days plus
    // hours/24, so {7,23} gives 7 + 23/24 ≈ 7.958.
    const Case cases[] = {
        {{0, 0}, {0, 1}, 1.0 / 24},        {{0, 12}, {0, 12}, 0.5},        {{3, 0}, {3, 0}, 3.0},
        {{7, 23}, {7, 23}, 7 + 23.0 / 24}, {{1, 5}, {1, 5}, 1 + 5.0 / 24},
    };
    TempProfile profile;
    FacebookPhotosSourceModel model(Source);
    for (const Case& c : cases) {
        // Names each case as days*100 + hours, so {7,23} shows as 723.
        SCOPED_TRACE(c.written.days * 100 + c.written.hours);
        EXPECT_EQ(model.WriteHowFarBack(c.written), c.stored);
        EXPECT_DOUBLE_EQ(Stored().RDateTime("howManyTime", -1), c.days);
        EXPECT_EQ(model.HowFarBack(), c.stored) << "every span written reads back the same";
    }
}

TEST(FacebookPhotosSourceModel, AStoredSpanShowsWithinWhatTheEditorOffers) {
    struct Case {
        double stored;
        FacebookPhotosSourceModel::Span shown;
    };
    // 0.5 day shows as 12 hours; 2.999 days is 2 days and 23.976 hours, cut to {2,23}; 30 days is
    // held at {7,0}; a negative or NaN value shows the default {1,0}.
    const Case cases[] = {
        {0.5, {0, 12}},
        {2.999, {2, 23}},
        {30.0, {7, 0}},
        {-2.0, {1, 0}},
        {std::numeric_limits<double>::quiet_NaN(), {1, 0}},
    };
    TempProfile profile;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each round rewrites the source with only this span, and a new model reads it.
        TestStore::AddDataSource(Source, FacebookPhotosSource, {{"howManyTime", c.stored}});
        EXPECT_EQ(FacebookPhotosSourceModel(Source).HowFarBack(), c.shown);
    }
}

TEST(PhotoSourceModel, OrderAndQualityGoBothWays) {
    TempProfile profile;
    struct OrderCase {
        int stored;
        PhotoOrder shown;
    };
    // Stored 0, 1 and 2 map to the three orders; 3 and -1 fall outside and read as ByDate, like 0.
    const OrderCase orders[] = {{0, PhotoOrder::ByDate},
                                {1, PhotoOrder::ByLikes},
                                {2, PhotoOrder::Mixed},
                                {3, PhotoOrder::ByDate},
                                {-1, PhotoOrder::ByDate}};
    for (const OrderCase& c : orders) {
        SCOPED_TRACE(c.stored);
        TestStore::AddDataSource(Source, InstagramPhotosSource, {{"orderType", c.stored}});
        EXPECT_EQ(InstagramPhotosSourceModel(Source).Order(), c.shown);
    }
    // A Facebook model on the key last written for Instagram: both read and write the same
    // orderType and quality values.
    FacebookPhotosSourceModel model(Source);
    model.WriteOrder(PhotoOrder::ByLikes);
    EXPECT_EQ(Stored().RInteger("orderType", -1), 1);

    // The position is the stored quality with its sign turned: -7 is stored as 7, and a stored 3
    // reads back as -3.
    model.WriteQualityPosition(-7);
    EXPECT_EQ(Stored().RInteger("quality", -1), 7);
    TestStore::Write(Key, {{"quality", 3}});
    EXPECT_EQ(model.QualityPosition(), -3);
}

TEST(InstagramPhotosSourceModel, ATagIsAddedOnTopOnceInAnyLetterCase) {
    TempProfile profile;
    TestStore::AddDataSource(Source, InstagramPhotosSource, {{"tags", "cats,dogs"}});
    InstagramPhotosSourceModel model(Source);
    struct Case {
        QString tag;
        bool added;
        QString stored;
    };
    // A new tag goes on top; one equal to a listed tag in any letter case, an empty one, or one
    // holding a comma is refused and the stored list is left alone; a tag beyond ASCII is taken.
    const Case cases[] = {
        {"birds", true, "birds,cats,dogs"},  {"CATS", false, "birds,cats,dogs"},
        {"Birds", false, "birds,cats,dogs"}, {"", false, "birds,cats,dogs"},
        {"a,b", false, "birds,cats,dogs"},   {"été", true, "été,birds,cats,dogs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag.toStdString());
        EXPECT_EQ(model.AddTag(c.tag), c.added);
        EXPECT_EQ(Stored().RString("tags"), c.stored);
    }
    // Removing returns true only when the tag was there; the remaining tags keep their order.
    EXPECT_TRUE(model.RemoveTag("cats"));
    EXPECT_FALSE(model.RemoveTag("cats"));
    EXPECT_EQ(Stored().RString("tags"), "été,birds,dogs");
}

TEST(InstagramPhotosSourceModel, TagsNotLookedAtAreWorthTelling) {
    TempProfile profile;
    struct Case {
        QString tags;
        bool checkTags;
        bool tell;
    };
    // Worth telling only when tags are listed and checkTags is off; an empty list is never worth
    // telling.
    const Case cases[] = {
        {"cats", false, true}, {"cats", true, false}, {"", false, false}, {"", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tags.toStdString() + (c.checkTags ? " checked" : ""));
        TestStore::AddDataSource(Source, InstagramPhotosSource,
                                 {{"tags", c.tags}, {"checkTags", c.checkTags}});
        EXPECT_EQ(InstagramPhotosSourceModel(Source).TagsListedButUnused(), c.tell);
    }
}

TEST(TwitterSourceModels, ThePlaceAndTheKindAreStored) {
    TempProfile profile;
    TwitterTrendsSourceModel trends(Source);
    // Both the place's label and its id are stored, and Woeid reads the id back.
    trends.WritePlace({"Spain - Madrid", "766273"});
    EXPECT_EQ(Stored().RString("woeid"), "766273");
    EXPECT_EQ(Stored().RString("woeidLocation"), "Spain - Madrid");
    EXPECT_EQ(trends.Woeid(), "766273");

    TwitterTweetsSourceModel tweets(Source);
    // Written from 2 down to 0, so every write changes the stored kind before it is read.
    for (int kind : {2, 1, 0}) {
        tweets.WriteTweetsType(kind);
        EXPECT_EQ(tweets.TweetsType(), kind);
    }
    tweets.WriteTweetsType(3);
    EXPECT_EQ(Stored().RInteger("TweetsType", -1), 0) << "no kind outside the list is stored";
    // A stored kind outside 0 to 2, above or below, reads as 0.
    for (int stored : {3, -1}) {
        TestStore::Write(Key, {{"TweetsType", stored}});
        EXPECT_EQ(tweets.TweetsType(), 0);
    }
}

TEST(AccountSourceModels, ANameThatIsNoKeyNameWritesNothing) {
    TempProfile profile;
    // A name holding a backslash, and below it an empty name: no write reaches the store, and the
    // span keeps its default.
    FacebookPhotosSourceModel facebook(QStringLiteral("{A}\\{B}"));
    facebook.WriteAccountId("1");
    facebook.WriteHowFarBack({2, 0});
    InstagramPhotosSourceModel instagram(QString{});
    // With no key to write into, AddTag reports nothing added.
    EXPECT_FALSE(instagram.AddTag("cats"));
    EXPECT_EQ(facebook.HowFarBack(), (FacebookPhotosSourceModel::Span{1, 0}));
    // Not even the first key of the nested name is made.
    EXPECT_FALSE(TestStore::KeyExists("DataSources\\{A}"));
}

}  // namespace

/*
 * Tests the Facebook photos source end to end. A FeedFixture scheduler hands the source to
 * StartFacebookPhotosFetch, which asks the fake service for the photos of the account's friends.
 * The tests then read the entry's photo list, its problem text, the source cache file and the
 * pictures queued for download. FacebookPhotos ties one account to the fake's friends and
 * registers the fetch starter; AddSource creates the entry, and the fixture's Refresh runs it to
 * the end. OrderFacebookPhotos is also tested on its own.
 */
#include "FacebookPhotosSource.h"

#include "CacheFiles.h"
#include "FakeFacebook.h"
#include "FeedFixture.h"
#include "PictureCache.h"
#include "QtPrinters.h"
#include "ScopedEnvironment.h"
#include "SourceCaches.h"
#include "TestPictures.h"

#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Used for the account's uid, the cache file name and the owner of the account's own photos in the
// fake.
constexpr qint64 AccountUid = 4;

// Turns a photo list into its ids, so orders and contents compare as plain string lists.
QStringList ObjectIds(const TFacebookPhotos& photos) {
    QStringList ids;
    for (const TFacebookPhoto& photo : photos) ids << photo.object_id;
    return ids;
}

// One row as the fake serves it, with a single image and a like count; created is in Unix seconds.
QJsonObject Photo(const char* id, qint64 created, int likes) {
    return {{"object_id", id},
            {"owner", "100"},
            {"created", created},
            {"images", QJsonArray{QJsonObject{{"source", QStringLiteral("http://127.0.0.1:1/") +
                                                             QLatin1String(id) + ".jpg"}}}},
            {"like_info", QJsonObject{{"like_count", likes}}}};
}

// A Facebook photos source of an account whose friends the fake knows, on a throw-away profile,
// refreshed by a real scheduler against the fake.
class FacebookPhotos {
public:
    // The account's friends are read from the fake's own rows, so the account knows every friend
    // the fake has. readTimeoutMs goes to each fetch the scheduler starts.
    explicit FacebookPhotos(int friends, int readTimeoutMs = FacebookPhotosReadTimeoutMs) {
        facebook.AddFriends(friends);
        TFacebookAccount account;
        account.uid = AccountUid;
        account.access_token = QLatin1String(FakeFacebook::AcceptedToken);
        for (const QJsonValue& row : facebook.Friends()) {
            TFacebookFriend person;
            // The row holds uid as a string, which is parsed to a number here.
            person.uid = row.toObject().value("uid").toString().toLongLong();
            account.friends << person;
        }
        f.facebookAccounts << account;
        // The starter runs when the scheduler hands the source out; it captures this to reach the
        // fixture's hand-over.
        f.scheduler.SetFetchStarter(
            FacebookPhotosSource,
            [this, readTimeoutMs](TDataSourceList& entry, DataModuleAccess& dm) {
                StartFacebookPhotosFetch(entry, dm, f.HandOver(), readTimeoutMs);
            });
    }

    // The caller's values come after uid and checkMeTagged off; the own-photos test passes
    // checkMeTagged true and gets a second send.
    void AddSource(TestStore::Values values) {
        values.prepend({"checkMeTagged", false});
        values.prepend({"uid", QString::number(AccountUid)});
        f.AddSource(FacebookPhotosSource, values);
    }
    QString CacheFile() const {
        return SourceCacheFile(FacebookPhotosSource, QLatin1String(FeedFixture::SourceKey),
                               QString::number(AccountUid), f.Folders());
    }
    // How many friends each send to the fake asked about.
    QList<qsizetype> BatchSizes() const {
        QList<qsizetype> sizes;
        for (const FakeFacebook::Send& send : facebook.Sends()) sizes << send.owners.size();
        return sizes;
    }

    FakeFacebook facebook;
    ScopedEnvironment address{"TILEVISTA_FACEBOOK_ADDRESS", facebook.Address().toUtf8()};
    FeedFixture f;
};

// With 450 friends of one photo each, sends go out in batches of 200. When the first send is
// refused, 250 photos come from a later send of 250. When the first answer is unreadable, its 200
// friends are asked again as two halves of 100, and all 450 photos arrive.
TEST(FacebookPhotosSource, AsksForFriendsInBatchesAndSendsUnansweredOnesAgainInHalves) {
    struct Case {
        const char* what;
        std::optional<FakeFacebook::Trouble> firstSend;
        QList<qsizetype> batches;
        qsizetype photos;
    };
    const Case cases[] = {
        {"every send answered", {}, {200, 200, 50}, 450},
        // The refused friends stay in the batch and go out with the last send.
        {"the first send refused", FakeFacebook::Trouble::Error, {200, 250}, 250},
        {"the first answer unreadable",
         FakeFacebook::Trouble::Garbage,
         {200, 200, 50, 100, 100},
         450},
    };
    for (const Case& c : cases) {
        FacebookPhotos source(450);
        source.facebook.GiveEachFriendPhotos(1);
        // Only the first send is troubled; the sends after it are answered.
        if (c.firstSend) source.facebook.TroubleOnSend(1, *c.firstSend);
        source.AddSource({{"quality", 7}});

        ASSERT_TRUE(source.f.Refresh()) << c.what;
        EXPECT_EQ(source.BatchSizes(), c.batches) << c.what;
        EXPECT_EQ(source.f.Entry().facebookPhotos.size(), c.photos) << c.what;
        // No case leaves a problem, even where a send failed.
        EXPECT_TRUE(source.f.Entry().problem.isEmpty()) << c.what;
        // Each send carries two names for each friend it asks about.
        for (const FakeFacebook::Send& send : source.facebook.Sends())
            EXPECT_EQ(send.names.size(), 2 * send.owners.size()) << c.what;
    }
}

// One friend's photos: A is newest with no likes, B is most liked and C is oldest. Mixed order (2)
// takes A as newest, then B as most liked, then C, and the cache file keeps that same order.
TEST(FacebookPhotosSource, MixedOrderTakesNewestAndMostLikedInTurnAndKeepsItInTheCache) {
    FacebookPhotos source(1);
    // The friend's uid comes from the account built from the fake's rows.
    const qint64 friendUid = source.f.facebookAccounts[0].friends[0].uid;
    source.facebook.SetPhotos(friendUid, {Photo("C", 1700000000, 1), Photo("A", 1700007200, 0),
                                          Photo("B", 1700003600, 9)});
    source.AddSource({{"orderType", 2}, {"quality", 0}});

    ASSERT_TRUE(source.f.Refresh());
    EXPECT_EQ(ObjectIds(source.f.Entry().facebookPhotos), (QStringList{"A", "B", "C"}));
    TFacebookPhotos cached;
    ASSERT_TRUE(LoadValue(source.CacheFile(), cached));
    EXPECT_EQ(cached, source.f.Entry().facebookPhotos);
}

// Order 0 is newest first, 1 is most liked first, 2 takes newest and most liked in turn, and any
// other value (9 here) leaves the input order.
TEST(OrderFacebookPhotos, PutsThePhotosInTheChosenOrder) {
    const auto photo = [](const char* id, TDateTime created, int likes) {
        TFacebookPhoto p;
        p.object_id = QLatin1String(id);
        p.created = created;
        p.like_count = likes;
        return p;
    };
    // A newest with no likes, B older and most liked, C oldest, D between with some likes.
    const TFacebookPhotos photos = {photo("C", 100, 1), photo("D", 200, 5), photo("A", 400, 0),
                                    photo("B", 300, 9)};
    struct Case {
        int orderType;
        QStringList expected;
    };
    const Case cases[] = {
        {0, {"A", "B", "D", "C"}},
        {1, {"B", "D", "C", "A"}},
        {2, {"A", "B", "D", "C"}},
        {9, {"C", "D", "A", "B"}},
    };
    for (const Case& c : cases) {
        TFacebookPhotos ordered = photos;
        OrderFacebookPhotos(ordered, c.orderType);
        EXPECT_EQ(ObjectIds(ordered), c.expected) << "orderType " << c.orderType;
    }
    // Mixed, where the most liked list must skip what the newest list took.
    TFacebookPhotos mixed = {photo("old", 1, 0), photo("new", 9, 8), photo("liked", 5, 7),
                             photo("mid", 6, 1)};
    // Trace: new is newest (9), liked is the most liked left (7), mid is the newest left (6), old
    // comes last.
    OrderFacebookPhotos(mixed, 2);
    EXPECT_EQ(ObjectIds(mixed), (QStringList{"new", "liked", "mid", "old"}));
}

// quality picks the rendition images[quality % 5]. A quality of 5 or more queues nothing and
// leaves cache_name empty. A picture already in the cache folder is still named but is not queued
// again.
TEST(FacebookPhotosSource, QueuesTheChosenRenditionUnlessCachedOrMissing) {
    struct Case {
        const char* what;
        int quality;
        bool firstCached;
        int queued;
    };
    const Case cases[] = {
        {"rendition 1 of each photo", 1, false, 3},
        {"a picture in the cache already", 1, true, 2},
        {"a rendition beyond the five", 7, false, 0},
    };
    for (const Case& c : cases) {
        FacebookPhotos source(1);
        source.facebook.GiveEachFriendPhotos(3);
        const qint64 friendUid = source.f.facebookAccounts[0].friends[0].uid;
        // The first photo's chosen rendition; cache_name and the cached file's name both use its
        // MD5 name.
        const QString firstPicture = source.facebook.PhotoRow(friendUid, 0)["images"]
                                         .toArray()[c.quality % 5]
                                         .toObject()["source"]
                                         .toString();
        if (c.firstCached) {
            // A file named the way cached pictures are named, so the refresh finds it and queues
            // only the other two.
            QFile cached(source.f.Folders().facebookImages + MD5Name(firstPicture) + ".jpg");
            ASSERT_TRUE(cached.open(QIODevice::WriteOnly));
            cached.write(EncodedPicture("JPEG", 4));
        }
        source.AddSource({{"quality", c.quality}});

        ASSERT_TRUE(source.f.Refresh()) << c.what;
        const TFacebookPhotos& photos = source.f.Entry().facebookPhotos;
        ASSERT_EQ(photos.size(), 3) << c.what;
        EXPECT_EQ(source.f.queued.size(), c.queued) << c.what;
        // With a quality past the five renditions, only the empty cache_name is checked.
        if (c.quality >= 5) {
            EXPECT_TRUE(photos[0].cache_name.isEmpty()) << c.what;
            continue;
        }
        EXPECT_EQ(photos[0].cache_name, MD5Name(firstPicture)) << c.what;
        if (!c.firstCached) {
            // A queued entry is the images folder plus the address, then '=' and the name to store
            // the picture under.
            EXPECT_EQ(source.f.queued.first(), source.f.Folders().facebookImages + firstPicture +
                                                   "=" + MD5Name(firstPicture))
                << c.what;
        }
    }
}

// checkMe and checkMeTagged each make one send with the account's own uid, and the photo both
// return is listed once.
TEST(FacebookPhotosSource, OwnPhotosAskedTwiceAreListedOnce) {
    FacebookPhotos source(1);
    source.facebook.SetPhotos(AccountUid, {Photo("mine", 1700000000, 2)});
    source.AddSource({{"checkMe", true}, {"checkMeTagged", true}, {"checkFriends", false}});

    ASSERT_TRUE(source.f.Refresh());
    EXPECT_EQ(ObjectIds(source.f.Entry().facebookPhotos), QStringList{"mine"});
    EXPECT_EQ(source.BatchSizes(), (QList<qsizetype>{1, 1}));
    EXPECT_EQ(source.facebook.Sends()[0].owners, QList<qint64>{AccountUid});
}

// With no known friends nothing is sent, even with checkMe on. The photos loaded from the cache
// file stay, and a problem is reported.
TEST(FacebookPhotosSource, AnAccountWithoutKnownFriendsAsksNothingAndKeepsItsPhotos) {
    FacebookPhotos source(0);
    source.facebook.SetPhotos(AccountUid, {Photo("mine", 1700000000, 2)});
    TFacebookPhoto before;
    before.object_id = QStringLiteral("before");
    // Saved before AddSource, since the entry is filled from the cache file when it is made.
    ASSERT_TRUE(SaveValue(source.CacheFile(), TFacebookPhotos{before}));
    source.AddSource({{"checkMe", true}, {"checkFriends", false}});

    ASSERT_TRUE(source.f.Refresh());
    EXPECT_TRUE(source.facebook.Sends().isEmpty());
    EXPECT_EQ(ObjectIds(source.f.Entry().facebookPhotos), QStringList{"before"});
    EXPECT_FALSE(source.f.Entry().problem.isEmpty());
}

// Each case makes every send fail in its own way, or gives a token the fake refuses. The refresh
// must end within the bound and name the problem, and the cached photos and the cache file must
// stay unchanged.
TEST(FacebookPhotosSource, AFailingServiceEndsInTimeAndKeepsThePreviousPhotos) {
    struct Case {
        const char* what;
        std::optional<FakeFacebook::Trouble> everySend;
        QString token;
        QString problem;
    };
    const Case cases[] = {
        {"an answer that stalls", FakeFacebook::Trouble::Stall, FakeFacebook::AcceptedToken,
         "no answer in time"},
        {"garbage", FakeFacebook::Trouble::Garbage, FakeFacebook::AcceptedToken,
         "answer was not JSON"},
        {"a token Facebook no longer takes", {}, "an old token", "expired token"},
    };
    constexpr int ReadTimeoutMs = 1000;
    for (const Case& c : cases) {
        FacebookPhotos source(3, ReadTimeoutMs);
        source.facebook.GiveEachFriendPhotos(1);
        if (c.everySend) source.facebook.RefuseEverySend(*c.everySend);
        source.f.facebookAccounts[0].access_token = c.token;
        TFacebookPhoto before;
        before.object_id = QStringLiteral("before");
        ASSERT_TRUE(SaveValue(source.CacheFile(), TFacebookPhotos{before}));
        source.AddSource({});
        // Shows the entry starts from the cache file, so still having 'before' afterwards means
        // nothing replaced it.
        ASSERT_EQ(ObjectIds(source.f.Entry().facebookPhotos), QStringList{"before"});

        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(source.f.Refresh()) << c.what;
        // Unanswered friends go out again in batches of 100, 50 and 25: four sends at most.
        EXPECT_LT(clock.elapsed(), 4 * (ReadTimeoutMs + 1500)) << c.what;
        EXPECT_EQ(source.f.Entry().problem, c.problem) << c.what;
        EXPECT_EQ(ObjectIds(source.f.Entry().facebookPhotos), QStringList{"before"}) << c.what;
        TFacebookPhotos cached;
        ASSERT_TRUE(LoadValue(source.CacheFile(), cached)) << c.what;
        EXPECT_EQ(ObjectIds(cached), QStringList{"before"}) << c.what;
    }
}

// Without the account, the source gets no worker and a problem text, and nothing reaches the fake.
TEST(FacebookPhotosSource, AnUnknownAccountStartsNothing) {
    FacebookPhotos source(1);
    source.f.facebookAccounts.clear();
    source.AddSource({});
    source.f.scheduler.RefreshDueDataSources();
    EXPECT_FALSE(source.f.Entry().worker);
    EXPECT_EQ(source.f.Entry().problem, "no such Facebook account");
    EXPECT_TRUE(source.facebook.Sends().isEmpty());
}

}  // namespace

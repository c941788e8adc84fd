/*
 * Checks how a trends-available answer becomes a list of places, and how the fetch around it
 * behaves against a fake service. TrendPlacesOf is fed raw answer bytes directly. FetchTrendPlaces
 * is pointed at FakeTwitter through the TILEVISTA_TWITTER_ADDRESS variable, which the
 * ScopedEnvironment holds only for the test's scope. Each result is flattened by Entries into
 * "name#woeid" text so that whole lists compare at once.
 */
#include "TwitterTrendPlaces.h"

#include "FakeTwitter.h"
#include "QtPrinters.h"
#include "ScopedEnvironment.h"

#include <gtest/gtest.h>

namespace {

// The label the world entry gets in every list; the expectations show it in place of the service's
// own name for woeid 1.
const QString World = QStringLiteral("Whole world");

// An absent list and an empty one both flatten to no entries, so the tests check has_value
// separately.
QStringList Entries(const std::optional<QList<TrendPlace>>& places) {
    QStringList entries;
    if (places)
        for (const TrendPlace& place : *places) entries << place.name + "#" + place.woeid;
    return entries;
}

TEST(TrendPlacesOf, WorldCountriesAndTownsUnderAListedParent) {
    struct Case {
        const char* name;
        QByteArray answer;
        bool list;
        QStringList entries;
    };
    // Each listed answer starts with the world entry even when the answer has none. A town shows
    // as "Parent - Town", using the parent's name from the same answer, and keeps the answer's
    // order even when it comes before its parent. Places with an unknown or missing parentid,
    // elements that are not objects and objects without a woeid are dropped; a woeid given as text
    // is accepted. Only a non-empty JSON array yields a list.
    const Case cases[] = {
        {"the service's kinds of place",
         R"([{"name":"Worldwide","woeid":1,"parentid":0,"placeType":{"code":19}},
             {"name":"Spain","woeid":23424950,"parentid":1,"placeType":{"code":12}},
             {"name":"Madrid","woeid":766273,"parentid":23424950,"placeType":{"code":7}},
             {"name":"Nowhere","woeid":999,"parentid":555,"placeType":{"code":7}},
             {"name":"Lost","woeid":998,"placeType":{"code":7}},
             {"name":"Brazil","woeid":"23424768","parentid":1,"placeType":{"code":12}}])",
         true,
         {"Whole world#1", "Spain#23424950", "Spain - Madrid#766273", "Brazil#23424768"}},
        {"a town listed before its country",
         R"([{"name":"Lyon","woeid":609125,"parentid":23424819,"placeType":{"code":7}},
             {"name":"France","woeid":23424819,"parentid":1,"placeType":{"code":12}}])",
         true,
         {"Whole world#1", "France - Lyon#609125", "France#23424819"}},
        {"a region under the world",
         R"([{"name":"Worldwide","woeid":1,"placeType":{"code":19}},
             {"name":"Europe","woeid":24865675,"parentid":1,"placeType":{"code":29}}])",
         true,
         {"Whole world#1", "Worldwide - Europe#24865675"}},
        {"elements that are not places",
         R"([3, "x", null, {"name":"No id","placeType":{"code":12}}])",
         true,
         {"Whole world#1"}},
        {"an empty array", "[]", false, {}},
        {"an object", R"({"errors":[{"code":34}]})", false, {}},
        {"not JSON", "<html>", false, {}},
        {"nothing", "", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QList<TrendPlace>> places = TrendPlacesOf(c.answer, World);
        EXPECT_EQ(places.has_value(), c.list);
        EXPECT_EQ(Entries(places), c.entries);
    }
}

TEST(FetchTrendPlaces, AsksWithoutAuthenticationAndGivesNothingWhenTheServiceFails) {
    FakeTwitter twitter;
    // The fetch reads the service address from this variable, so it reaches the fake only while
    // the guard lives.
    const ScopedEnvironment address{"TILEVISTA_TWITTER_ADDRESS", twitter.Address().toUtf8()};
    twitter.SetTrendPlaces(
        {{"Worldwide", 1, 0, 19}, {"Japan", 23424856, 1, 12}, {"Tokyo", 1118370, 23424856, 7}});
    EXPECT_EQ(Entries(FetchTrendPlaces(World)),
              (QStringList{"Whole world#1", "Japan#23424856", "Japan - Tokyo#1118370"}));
    // value(0) gives a default request when nothing was sent, so the target check then fails
    // instead of crashing.
    const FakeRequest request = twitter.Web().Requests().value(0);
    EXPECT_EQ(request.target, "/1/trends/available.json");
    // The trend places are asked for with no Authorization header at all.
    EXPECT_TRUE(request.Header("Authorization").isEmpty());

    struct Case {
        const char* name;
        FakeResponse answer;
        RequestBound bound;
    };
    // Each answer must give nothing: an error status even with a valid list, a body trickled one
    // byte every ten minutes against a 1.5 s total bound, and a body that never ends.
    const Case cases[] = {
        {"a server error with a list", {.status = 500, .body = R"([{"woeid":1}])"}, {}},
        {"a stalled answer",
         {.body = "[", .pieceBytes = 1, .pieceIntervalMs = 600000},
         {.totalTimeoutMs = 1500}},
        {"an answer without end", {.body = "[{}", .endless = true}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests to this path then get the case's answer.
        twitter.Web().Answer("/1/trends/available.json", c.answer);
        EXPECT_FALSE(FetchTrendPlaces(World, c.bound).has_value());
    }
}

TEST(FetchTrendPlaces, AServiceThatIsDownGivesNothing) {
    // Port 1 on the loopback address stands for a service that is down.
    const ScopedEnvironment address{"TILEVISTA_TWITTER_ADDRESS", "http://127.0.0.1:1/"};
    EXPECT_FALSE(FetchTrendPlaces(World).has_value());
}

}  // namespace

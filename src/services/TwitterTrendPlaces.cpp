/*
 * Turns Twitter's trends/available answer into the list the trends editor offers, with two passes
 * over the same JSON array. The first pass maps each WOEID to a name, and the second builds the
 * entries in answer order. FetchTrendPlaces only makes the request and hands a 200 body to
 * TrendPlacesOf.
 */
#include "TwitterTrendPlaces.h"

#include "HttpHelpers.h"
#include "JsonValues.h"
#include "ServiceAddress.h"

#include <QHash>

namespace {

constexpr int CountryPlaceType = 12;
// The world entry is always first, under the caller's name rather than the answer's.
const QString WorldWoeid = QStringLiteral("1");

}  // namespace

std::optional<QList<TrendPlace>> TrendPlacesOf(QByteArrayView answer, const QString& worldName) {
    const JsonTree tree = ParseJson(answer);
    if (!tree || !tree->is_array() || tree->empty()) return std::nullopt;

    // The first element of each WOEID names the parent of the places below it.
    QHash<QString, QString> nameOfWoeid;
    for (const nlohmann::json& element : *tree) {
        const QString woeid = JsonText(JsonMember(element, "woeid"));
        // On duplicate WOEIDs, the first name seen is kept.
        if (!woeid.isEmpty() && !nameOfWoeid.contains(woeid))
            nameOfWoeid.insert(woeid, JsonText(JsonMember(element, "name")));
    }

    QList<TrendPlace> places{{worldName, WorldWoeid}};
    for (const nlohmann::json& element : *tree) {
        const QString woeid = JsonText(JsonMember(element, "woeid"));
        // The answer's own world is skipped, since the list already starts with one.
        if (woeid.isEmpty() || woeid == WorldWoeid) continue;
        const QString name = JsonText(JsonMember(element, "name"));
        if (JsonCount(JsonMember(element, "placeType.code")) == CountryPlaceType) {
            places.append({name, woeid});
            continue;
        }
        // The parent may be any place in the answer, country or not: a town whose parentid is a
        // country's WOEID is listed as "Country - Town". Only one level of parent is added.
        const auto parent = nameOfWoeid.constFind(JsonText(JsonMember(element, "parentid")));
        if (parent != nameOfWoeid.constEnd())
            places.append({*parent + QStringLiteral(" - ") + name, woeid});
    }
    return places;
}

std::optional<QList<TrendPlace>> FetchTrendPlaces(const QString& worldName,
                                                  const RequestBound& bound) {
    const HttpResponse response = HttpGet(
        TwitterAddress() + QStringLiteral("1/trends/available.json"), {}, {}, {}, {}, bound);
    if (response.status != 200) return std::nullopt;
    return TrendPlacesOf(response.body, worldName);
}

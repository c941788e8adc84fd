#pragma once

#include "HttpRequest.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

// The places whose trends Twitter offers, as the trends editor lists them.

struct TrendPlace {
    QString name;   // "World", a country, or "Country - City"
    QString woeid;  // the place's WOEID as text
};

// The places of an answer of trends/available: first the world (worldName, WOEID "1"), then in
// the answer's order every country (placeType.code 12) by its name, and every other place whose
// parentid names a listed place as "Parent - Name". Places without a listed parent or without a
// WOEID are left out, and so is the answer's own world. None when the answer is not a non-empty
// JSON array.
std::optional<QList<TrendPlace>> TrendPlacesOf(QByteArrayView answer, const QString& worldName);

// TwitterAddress() + "1/trends/available.json", asked without authentication (blocks: worker
// threads only). None when the answer is not a 200 with a non-empty JSON array.
std::optional<QList<TrendPlace>> FetchTrendPlaces(const QString& worldName,
                                                  const RequestBound& bound = {});

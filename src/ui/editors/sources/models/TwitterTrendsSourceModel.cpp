/*
 * Keeps the trends place in the source's values under woeid, with its display name under
 * woeidLocation; WritePlace writes both together.
 */
#include "TwitterTrendsSourceModel.h"

TwitterTrendsSourceModel::TwitterTrendsSourceModel(const QString& name)
    : AccountSourceModel(name, QStringLiteral("user_id"), QStringLiteral("0")) {}

QString TwitterTrendsSourceModel::Woeid() {
    return Values().Text(QStringLiteral("woeid"), QStringLiteral("1"));
}

void TwitterTrendsSourceModel::WritePlace(const TrendPlace& place) {
    Values().WriteText(QStringLiteral("woeid"), place.woeid);
    Values().WriteText(QStringLiteral("woeidLocation"), place.name);
}

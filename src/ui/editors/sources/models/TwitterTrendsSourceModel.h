#pragma once

#include "AccountSourceModel.h"
#include "TwitterTrendPlaces.h"

// The Twitter trends editor's values: the account (`user_id`), whether hashtag trends are left
// out, and the place whose trends are shown (`woeid` and its name `woeidLocation`). No window.
class TwitterTrendsSourceModel : public AccountSourceModel {
public:
    static constexpr SourceFlag RemoveHashTags{"CheckBoxRemoveHashTags", "removeHashTags", false};

    explicit TwitterTrendsSourceModel(const QString& name);

    // The stored WOEID; "1", the whole world, when there is none.
    QString Woeid();
    void WritePlace(const TrendPlace& place);
};

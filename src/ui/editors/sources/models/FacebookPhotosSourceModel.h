#pragma once

#include "PhotoSourceModel.h"

#include <array>

// The Facebook photos editor's values: the account (`uid`), how far back photos are taken
// (`howManyTime`), whose photos are looked at, their order and size. No window.
class FacebookPhotosSourceModel : public PhotoSourceModel {
public:
    static constexpr int MaximumDays = 7;
    static constexpr int MaximumHours = 23;
    static constexpr int LowestQualityPosition = -7;
    static constexpr std::array<SourceFlag, 4> Flags{{
        {"CheckBoxCheckMe", "checkMe", false},
        {"CheckBoxCheckMeTagged", "checkMeTagged", true},
        {"CheckBoxCheckFriends", "checkFriends", true},
        {"CheckBoxCheckFriendsTagged", "checkFriendsTagged", false},
    }};

    struct Span {
        int days = 0;
        int hours = 0;
        bool operator==(const Span&) const = default;
    };

    explicit FacebookPhotosSourceModel(const QString& name);

    // Whole days and whole hours of the stored span (default one day), within what the editor
    // offers.
    Span HowFarBack();
    // Stores days + hours / 24; a span of nothing becomes one hour. Returns the span stored.
    Span WriteHowFarBack(Span span);
};

#pragma once

#include "PhotoSourceModel.h"

#include <QStringList>

#include <array>

// The Instagram photos editor's values: the account (`id`), which media are looked at, the
// tags, the photos' order and size. No window.
class InstagramPhotosSourceModel : public PhotoSourceModel {
public:
    static constexpr int LowestQualityPosition = -2;
    // checkLocations has no visible check box but keeps its own state.
    static constexpr std::array<SourceFlag, 4> Flags{{
        {"CheckBoxCheckFeed", "checkFeed", true},
        {"CheckBoxCheckPopular", "checkPopular", true},
        {"CheckBoxCheckTags", "checkTags", false},
        {"CheckBoxCheckLocations", "checkLocations", false},
    }};
    static constexpr const SourceFlag& CheckTags = Flags[2];

    explicit InstagramPhotosSourceModel(const QString& name);

    QStringList Tags();
    // Puts the tag at the top of the list and stores the list; false, and nothing stored, for an
    // empty tag, one already listed in any letter case, or one with a "," (the list's separator,
    // which would store it as two tags), and on a closed key.
    bool AddTag(const QString& tag);
    // Takes the tag out of the list and stores the rest; false when it is not listed.
    bool RemoveTag(const QString& tag);
    // Tags are listed but media with them are not looked at: worth telling on closing.
    bool TagsListedButUnused();
};

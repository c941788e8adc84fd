/*
 * Writes the starting values for a new source into its freshly created key: the check interval for
 * every type, then each type's order, flag and choice values. The photo flags match the fallbacks
 * in the Facebook and Instagram SourceFlag tables, so a new source stores what its editor would
 * show.
 */
#include "NewSourceDefaults.h"

#include "DataSourceModel.h"
#include "TSafeRegistry.h"

void WriteNewSourceDefaults(TSafeRegistry& key, DataSourceType type) {
    key.WriteInteger(QStringLiteral("checkInterval"), DataSourceModel::DefaultCheckIntervalMs);
    const auto flags = [&key](std::initializer_list<std::pair<const char*, bool>> values) {
        for (const auto& [name, value] : values) key.WriteBool(QLatin1String(name), value);
    };
    switch (type) {
        case FacebookPhotosSource:
            // One day, the same span HowFarBack reads when nothing is stored.
            key.WriteDateTime(QStringLiteral("howManyTime"), 1.0);
            // 2 is PhotoOrder::Mixed, which is also the value Order() falls back to.
            key.WriteInteger(QStringLiteral("orderType"), 2);
            flags({{"checkMe", false},
                   {"checkMeTagged", true},
                   {"checkFriends", true},
                   {"checkFriendsTagged", false}});
            key.WriteInteger(QStringLiteral("quality"), 0);
            break;
        case InstagramPhotosSource:
            key.WriteInteger(QStringLiteral("orderType"), 2);
            flags({{"checkFeed", true},
                   {"checkPopular", true},
                   {"checkTags", false},
                   {"checkLocations", false}});
            key.WriteInteger(QStringLiteral("quality"), 0);
            break;
        case ComputerPhotosSource:
            // orderRandom is written as the opposite of orderByDate, the same pairing
            // WriteOrderByDate keeps.
            flags({{"orderByList", false}, {"orderByDate", true}, {"orderRandom", false}});
            break;
        case TwitterTrendsSource:
            key.WriteBool(QStringLiteral("removeHashTags"), false);
            key.WriteString(QStringLiteral("woeid"), QStringLiteral("1"));
            break;
        case PinterestSource:
            key.WriteInteger(QStringLiteral("orderBy"), 0);
            break;
        case TwitterTweetsSource:
            key.WriteInteger(QStringLiteral("TweetsType"), 0);
            break;
        // RSS and Evernote get only the interval; the address and credentials are left to the
        // editor.
        case RssSource:
        case EvernoteSource:
            break;
    }
}

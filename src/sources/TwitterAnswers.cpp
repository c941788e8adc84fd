/*
 * Turns parsed Twitter API answers into the program's records: one timeline element into a tweet
 * with its entities and author, a trends answer into the trends of one place, and a failed
 * response into a problem in plain words. Small readers (Text, Count, Flag, Id, Time) each look a
 * member up through JsonMember and convert it with the JsonValues converters, so every field has a
 * value even when the answer lacks it. ArrayMember and ListOf guard each list, so a missing,
 * non-array or empty member leaves that list empty. Entities and User fill their records only when
 * their member is an object, else the default record stands.
 */
#include "TwitterAnswers.h"

#include "FetchWorker.h"
#include "ServiceTimes.h"

namespace {

// The service's error code when its token was invalid or has expired.
constexpr int ExpiredTokenCode = 89;

// Paths such as "sizes.large" or "current_user_retweet.id_str" are passed to JsonMember as they
// stand; these five readers differ only in the converter applied to what it finds.
QString Text(const nlohmann::json& node, std::string_view path) {
    return JsonText(JsonMember(node, path));
}

int Count(const nlohmann::json& node, std::string_view path) {
    return JsonCount(JsonMember(node, path));
}

bool Flag(const nlohmann::json& node, std::string_view path) {
    return JsonFlag(JsonMember(node, path));
}

qint64 Id(const nlohmann::json& node, std::string_view path) {
    return JsonId64(JsonMember(node, path));
}

// Goes through Text, so a member that is not text reaches ParseTwitterTime as the empty text.
TDateTime Time(const nlohmann::json& node, std::string_view path) {
    return ParseTwitterTime(Text(node, path));
}

// The elements of an array member; none when the member is no array.
const nlohmann::json* ArrayMember(const nlohmann::json& node, std::string_view path) {
    // The pointer points into node, so it is only good while node lives.
    const nlohmann::json* member = JsonMember(node, path);
    return member && member->is_array() ? member : nullptr;
}

// Each element of "indices" is read as a count and narrowed to quint8; without an "indices" array
// the list stays empty.
TTwitterTweetEntitiesIndices Indices(const nlohmann::json& element) {
    TTwitterTweetEntitiesIndices indices;
    if (const nlohmann::json* array = ArrayMember(element, "indices"))
        for (const nlohmann::json& index : *array) indices << quint8(JsonCount(&index));
    return indices;
}

// Used both for a tweet's "urls" and for the profile links of its author, so both kinds of link
// are read alike.
TTwitterTweetEntitiesUrl Url(const nlohmann::json& element) {
    return {Indices(element), Text(element, "url"), Text(element, "display_url"),
            Text(element, "expanded_url")};
}

// A missing size gives the default record; width and height are narrowed to qint16.
TTwitterTweetEntitiesMediaSize MediaSize(const nlohmann::json& media, std::string_view path) {
    const nlohmann::json* size = JsonMember(media, path);
    if (!size) return {};
    return {qint16(Count(*size, "w")), qint16(Count(*size, "h")), Text(*size, "resize")};
}

// Each element of the array member read by `read`, when the member is a non-empty array.
template <class Record, class Read>
QList<Record> ListOf(const nlohmann::json& node, std::string_view path, Read read) {
    // A missing member, a member of another kind and an empty array all give the empty list;
    // otherwise the elements keep their order.
    QList<Record> list;
    const nlohmann::json* array = ArrayMember(node, path);
    if (!array || array->empty()) return list;
    for (const nlohmann::json& element : *array) list << read(element);
    return list;
}

// The four lists are read independently, so a broken "media" list does not cost the hashtags or
// urls.
TTwitterTweetEntities Entities(const nlohmann::json& tweet) {
    TTwitterTweetEntities entities;
    const nlohmann::json* node = JsonMember(tweet, "entities");
    if (!node || !node->is_object()) return entities;
    entities.hashtags =
        ListOf<TTwitterTweetEntitiesHashtag>(*node, "hashtags", [](const nlohmann::json& e) {
            return TTwitterTweetEntitiesHashtag{Indices(e), Text(e, "text")};
        });
    entities.urls = ListOf<TTwitterTweetEntitiesUrl>(*node, "urls", Url);
    entities.user_mentions = ListOf<TTwitterTweetEntitiesUser_mention>(
        *node, "user_mentions", [](const nlohmann::json& e) {
            return TTwitterTweetEntitiesUser_mention{Indices(e), Id(e, "id_str"),
                                                     Text(e, "screen_name"), Text(e, "name")};
        });
    entities.media =
        ListOf<TTwitterTweetEntitiesMedia>(*node, "media", [](const nlohmann::json& e) {
            TTwitterTweetEntitiesMedia media;
            media.indices = Indices(e);
            media.id = Id(e, "id_str");
            media.media_url = Text(e, "media_url");
            media.media_url_https = Text(e, "media_url_https");
            media.url = Text(e, "url");
            media.display_url = Text(e, "display_url");
            media.expanded_url = Text(e, "expanded_url");
            media.type = Text(e, "type");
            // Fixed order large, medium, small, thumb; a size the answer lacks stays a default
            // record in its place.
            media.sizes = {MediaSize(e, "sizes.large"), MediaSize(e, "sizes.medium"),
                           MediaSize(e, "sizes.small"), MediaSize(e, "sizes.thumb")};
            return media;
        });
    return entities;
}

// The links of one part of the profile ("description" or "url"), when that part is an object.
QList<TTwitterTweetUserEntitiesUrl> ProfileLinks(const nlohmann::json& user,
                                                 std::string_view part) {
    // Both "entities" and the named part must be objects; a profile with no links in its
    // description gets an empty first list.
    const nlohmann::json* entities = JsonMember(user, "entities");
    if (!entities || !entities->is_object()) return {};
    const nlohmann::json* node = JsonMember(*entities, part);
    if (!node || !node->is_object()) return {};
    return ListOf<TTwitterTweetUserEntitiesUrl>(*node, "urls", Url);
}

// A tweet without a "user" object gets a default author, whose screen name is empty.
TTwitterTweetUser User(const nlohmann::json& tweet) {
    TTwitterTweetUser user;
    const nlohmann::json* node = JsonMember(tweet, "user");
    if (!node || !node->is_object()) return user;
    const nlohmann::json& u = *node;
    user.contributors_enabled = Flag(u, "contributors_enabled");
    user.created_at = Time(u, "created_at");
    user.default_profile = Flag(u, "default_profile");
    user.default_profile_image = Flag(u, "default_profile_image");
    user.description = Text(u, "description");
    // The description links come first, then the links of the profile's url.
    user.entities = {ProfileLinks(u, "description"), ProfileLinks(u, "url")};
    user.favourites_count = Count(u, "favourites_count");
    user.follow_request_sent = Flag(u, "follow_request_sent");
    user.following = Flag(u, "following");
    user.followers_count = Count(u, "followers_count");
    user.geo_enabled = Flag(u, "geo_enabled");
    user.id = Id(u, "id_str");
    user.is_translator = Flag(u, "is_translator");
    user.lang = Text(u, "lang");
    user.listed_count = Count(u, "listed_count");
    user.location = Text(u, "location");
    user.name = Text(u, "name");
    user.notifications = Flag(u, "notifications");
    user.profile_background_color = Text(u, "profile_background_color");
    user.profile_background_image_url = Text(u, "profile_background_image_url");
    user.profile_background_image_url_https = Text(u, "profile_background_image_url_https");
    user.profile_background_tile = Flag(u, "profile_background_tile");
    user.profile_banner_url = Text(u, "profile_banner_url");
    user.profile_image_url = Text(u, "profile_image_url");
    user.profile_image_url_https = Text(u, "profile_image_url_https");
    user.profile_link_color = Text(u, "profile_link_color");
    user.profile_sidebar_border_color = Text(u, "profile_sidebar_border_color");
    user.profile_sidebar_fill_color = Text(u, "profile_sidebar_fill_color");
    user.profile_text_color = Text(u, "profile_text_color");
    user.profile_use_background_image = Flag(u, "profile_use_background_image");
    // The field is spelled protected_ because protected is a C++ keyword.
    user.protected_ = Flag(u, "protected");
    user.screen_name = Text(u, "screen_name");
    user.show_all_inline_media = Flag(u, "show_all_inline_media");
    user.statuses_count = Count(u, "statuses_count");
    user.time_zone = Text(u, "time_zone");
    user.url = Text(u, "url");
    user.utc_offset = Count(u, "utc_offset");
    user.verified = Flag(u, "verified");
    return user;
}

}  // namespace

// Only the members the service sends are read here; author_text, info_text and the picture names
// stay empty for the tweets source to fill.
TTwitterTweet TwitterTweetOf(const nlohmann::json& element) {
    TTwitterTweet tweet;
    tweet.created_at = Time(element, "created_at");
    // The dotted path reaches into the nested object; without a current_user_retweet the id is 0.
    tweet.current_user_retweet = Id(element, "current_user_retweet.id_str");
    tweet.entities = Entities(element);
    tweet.favorited = Flag(element, "favorited");
    tweet.id = Id(element, "id_str");
    tweet.in_reply_to_screen_name = Text(element, "in_reply_to_screen_name");
    tweet.in_reply_to_status_id = Id(element, "in_reply_to_status_id_str");
    tweet.in_reply_to_user_id = Id(element, "in_reply_to_user_id_str");
    tweet.possibly_sensitive = Flag(element, "possibly_sensitive");
    tweet.retweet_count = Count(element, "retweet_count");
    tweet.retweeted = Flag(element, "retweeted");
    tweet.source = Text(element, "source");
    tweet.text = Text(element, "text");
    tweet.truncated = Flag(element, "truncated");
    tweet.user = User(element);
    return tweet;
}

TTwitterTrends TwitterTrendsOf(const nlohmann::json& answer) {
    TTwitterTrends trends;
    // An answer that is an object (an error body, say) or an empty array gives empty trends, which
    // the trends worker reports as "no trends".
    if (!answer.is_array() || answer.empty()) return trends;
    // Only the first place is read; any further elements are ignored.
    const nlohmann::json& place = answer.front();
    // as_of is in the "YYYY-MM-DDTHH:MM:SS" form, so it goes through the Facebook time reader,
    // while created_at uses the Twitter one.
    trends.as_of = ParseFacebookTime(Text(place, "as_of"));
    trends.created_at = Time(place, "created_at");
    if (const nlohmann::json* list = ArrayMember(place, "trends"))
        for (const nlohmann::json& e : *list)
            trends.trends << TTwitterTrendsTrend{Text(e, "name"), Text(e, "query"), Text(e, "url")};
    if (const nlohmann::json* list = ArrayMember(place, "locations"))
        for (const nlohmann::json& e : *list)
            trends.locations << TTwitterTrendsLocation{Text(e, "name"), Text(e, "woeid")};
    return trends;
}

QString TwitterRequestProblem(const HttpResponse& response) {
    // Only a 401 is looked into further; a transport failure or any other status is described by
    // RequestProblem.
    if (response.Failed() || response.status != 401) return RequestProblem(response);
    // The first error whose code is 89 decides; for errors [{code 32}, {code 89}] the result is
    // "expired token". A body that does not parse or has no errors array falls through to
    // "signature rejected".
    if (const JsonTree answer = ParseJson(response.body))
        if (const nlohmann::json* errors = ArrayMember(*answer, "errors"))
            for (const nlohmann::json& error : *errors)
                if (Count(error, "code") == ExpiredTokenCode)
                    return QStringLiteral("expired token");
    return QStringLiteral("signature rejected");
}

/*
 * Plain value records for Twitter accounts, tweets, tweet authors and trends. A tweet nests its
 * entities (hashtags, links, mentions, media with four fixed sizes) and its author, whose profile
 * links reuse the tweet link record. Every struct pairs a defaulted equality with a static
 * VisitFields template that hands a visitor a key string and a reference to each member, in
 * declaration order. Because Self is a template parameter, the same list serves a const record
 * being read and a mutable one being filled. Times are TDateTime values where 0 means not set.
 */
#pragma once

#include <QList>
#include <QString>

#include "TDateTime.h"

// Tweets, their entities and authors, trends and accounts as the Twitter sources keep them.
// Ids are the services' "_str" members read as 64-bit numbers.

struct TTwitterAccount {
    // Starts false, so a default-made account counts as switched off until a stored value says
    // otherwise.
    bool enabled = false;
    qint64 user_id = 0;
    // The token pair travels with the record, so it is part of equality and is handed to every
    // visitor along with the public fields.
    QString oauth_token;
    QString oauth_token_secret;
    QString screen_name;

    // Memberwise comparison: two accounts are equal only when all five fields match, tokens
    // included.
    bool operator==(const TTwitterAccount&) const = default;
    // Calls visit once per member, each key matching the member's name; a member added without a
    // matching visit call is skipped by every visitor and only counted by equality.
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visit) {
        visit("enabled", self.enabled);
        visit("user_id", self.user_id);
        visit("oauth_token", self.oauth_token);
        visit("oauth_token_secret", self.oauth_token_secret);
        visit("screen_name", self.screen_name);
    }
};
using TTwitterAccounts = QList<TTwitterAccount>;

// The character positions an entity covers, each 0 to 255.
using TTwitterTweetEntitiesIndices = QList<quint8>;

struct TTwitterTweetEntitiesHashtag {
    // Held as quint8, so a position above 255 cannot be stored; an entity spanning characters 3 to
    // 11 is the list {3, 11}.
    TTwitterTweetEntitiesIndices indices;
    QString text;

    bool operator==(const TTwitterTweetEntitiesHashtag&) const = default;
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visit) {
        visit("indices", self.indices);
        visit("text", self.text);
    }
};

struct TTwitterTweetEntitiesUrl {
    TTwitterTweetEntitiesIndices indices;
    QString url;
    QString display_url;
    QString expanded_url;

    bool operator==(const TTwitterTweetEntitiesUrl&) const = default;
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visit) {
        visit("indices", self.indices);
        visit("url", self.url);
        visit("display_url", self.display_url);
        visit("expanded_url", self.expanded_url);
    }
};

struct TTwitterTweetEntitiesUser_mention {
    TTwitterTweetEntitiesIndices indices;
    // 0 until read, as with the other 64-bit ids here.
    qint64 id = 0;
    QString screen_name;
    QString name;

    bool operator==(const TTwitterTweetEntitiesUser_mention&) const = default;
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visit) {
        visit("indices", self.indices);
        visit("id", self.id);
        visit("screen_name", self.screen_name);
        visit("name", self.name);
    }
};

struct TTwitterTweetEntitiesMediaSize {
    // Signed 16-bit, so widths and heights up to 32767 fit.
    qint16 w = 0;
    qint16 h = 0;
    QString resize;

    bool operator==(const TTwitterTweetEntitiesMediaSize&) const = default;
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visit) {
        visit("w", self.w);
        visit("h", self.h);
        visit("resize", self.resize);
    }
};

// Four named members rather than a map: each size always exists, and one left unread keeps w = h =
// 0 and an empty resize.
struct TTwitterTweetEntitiesMediaSizes {
    TTwitterTweetEntitiesMediaSize large;
    TTwitterTweetEntitiesMediaSize medium;
    TTwitterTweetEntitiesMediaSize small;
    TTwitterTweetEntitiesMediaSize thumb;

    bool operator==(const TTwitterTweetEntitiesMediaSizes&) const = default;
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visit) {
        visit("large", self.large);
        visit("medium", self.medium);
        visit("small", self.small);
        visit("thumb", self.thumb);
    }
};

struct TTwitterTweetEntitiesMedia {
    TTwitterTweetEntitiesIndices indices;
    qint64 id = 0;
    QString media_url;
    QString media_url_https;
    QString url;
    QString display_url;
    QString expanded_url;
    QString type;
    // Nested whole: the visitor receives the sizes record itself under the key "sizes", not its
    // four members.
    TTwitterTweetEntitiesMediaSizes sizes;

    bool operator==(const TTwitterTweetEntitiesMedia&) const = default;
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visit) {
        visit("indices", self.indices);
        visit("id", self.id);
        visit("media_url", self.media_url);
        visit("media_url_https", self.media_url_https);
        visit("url", self.url);
        visit("display_url", self.display_url);
        visit("expanded_url", self.expanded_url);
        visit("type", self.type);
        visit("sizes", self.sizes);
    }
};

// All four lists start empty, so a tweet without entities compares equal to one whose entities
// were never read.
struct TTwitterTweetEntities {
    QList<TTwitterTweetEntitiesHashtag> hashtags;
    QList<TTwitterTweetEntitiesUrl> urls;
    QList<TTwitterTweetEntitiesUser_mention> user_mentions;
    QList<TTwitterTweetEntitiesMedia> media;

    bool operator==(const TTwitterTweetEntities&) const = default;
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visit) {
        visit("hashtags", self.hashtags);
        visit("urls", self.urls);
        visit("user_mentions", self.user_mentions);
        visit("media", self.media);
    }
};

// A link in the author's profile has the same shape as one in a tweet.
using TTwitterTweetUserEntitiesUrl = TTwitterTweetEntitiesUrl;

// The links of the author's description and of the author's own address.
struct TTwitterTweetUserEntities {
    // Links found in the author's description, under the key "description", separate from the
    // description text on the user record.
    QList<TTwitterTweetUserEntitiesUrl> description;
    QList<TTwitterTweetUserEntitiesUrl> url;

    bool operator==(const TTwitterTweetUserEntities&) const = default;
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visit) {
        visit("description", self.description);
        visit("url", self.url);
    }
};

// The author of a tweet; `protected` is a keyword, so its member is `protected_`.
struct TTwitterTweetUser {
    bool contributors_enabled = false;
    // 0 means the account's creation time is not set, following the TDateTime rule.
    TDateTime created_at = 0;
    bool default_profile = false;
    bool default_profile_image = false;
    QString description;
    // Nested by value, so two authors compare equal only when their profile links match as well.
    TTwitterTweetUserEntities entities;
    qint32 favourites_count = 0;
    bool follow_request_sent = false;
    bool following = false;
    qint32 followers_count = 0;
    bool geo_enabled = false;
    qint64 id = 0;
    bool is_translator = false;
    QString lang;
    qint32 listed_count = 0;
    QString location;
    QString name;
    bool notifications = false;
    QString profile_background_color;
    QString profile_background_image_url;
    QString profile_background_image_url_https;
    bool profile_background_tile = false;
    QString profile_banner_url;
    // Like the other members, this field travels with the record and takes part in equality.
    QString banner_mobile_url;
    QString banner_cache_name;
    QString profile_image_url;
    QString profile_image_url_https;
    QString avatar_url;
    QString avatar_cache_name;
    QString profile_link_color;
    QString profile_sidebar_border_color;
    QString profile_sidebar_fill_color;
    QString profile_text_color;
    bool profile_use_background_image = false;
    // Named protected_ only because protected is reserved in C++; the key it is visited under
    // stays "protected".
    bool protected_ = false;
    QString screen_name;
    bool show_all_inline_media = false;
    qint32 statuses_count = 0;
    QString time_zone;
    QString url;
    // 0 is the default when nothing was read.
    qint32 utc_offset = 0;
    bool verified = false;

    bool operator==(const TTwitterTweetUser&) const = default;
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visit) {
        visit("contributors_enabled", self.contributors_enabled);
        visit("created_at", self.created_at);
        visit("default_profile", self.default_profile);
        visit("default_profile_image", self.default_profile_image);
        visit("description", self.description);
        visit("entities", self.entities);
        visit("favourites_count", self.favourites_count);
        visit("follow_request_sent", self.follow_request_sent);
        visit("following", self.following);
        visit("followers_count", self.followers_count);
        visit("geo_enabled", self.geo_enabled);
        visit("id", self.id);
        visit("is_translator", self.is_translator);
        visit("lang", self.lang);
        visit("listed_count", self.listed_count);
        visit("location", self.location);
        visit("name", self.name);
        visit("notifications", self.notifications);
        visit("profile_background_color", self.profile_background_color);
        visit("profile_background_image_url", self.profile_background_image_url);
        visit("profile_background_image_url_https", self.profile_background_image_url_https);
        visit("profile_background_tile", self.profile_background_tile);
        visit("profile_banner_url", self.profile_banner_url);
        visit("banner_mobile_url", self.banner_mobile_url);
        visit("banner_cache_name", self.banner_cache_name);
        visit("profile_image_url", self.profile_image_url);
        visit("profile_image_url_https", self.profile_image_url_https);
        visit("avatar_url", self.avatar_url);
        visit("avatar_cache_name", self.avatar_cache_name);
        visit("profile_link_color", self.profile_link_color);
        visit("profile_sidebar_border_color", self.profile_sidebar_border_color);
        visit("profile_sidebar_fill_color", self.profile_sidebar_fill_color);
        visit("profile_text_color", self.profile_text_color);
        visit("profile_use_background_image", self.profile_use_background_image);
        // The key drops the trailing underscore, so the stored or parsed name is "protected", not
        // the member name.
        visit("protected", self.protected_);
        visit("screen_name", self.screen_name);
        visit("show_all_inline_media", self.show_all_inline_media);
        visit("statuses_count", self.statuses_count);
        visit("time_zone", self.time_zone);
        visit("url", self.url);
        visit("utc_offset", self.utc_offset);
        visit("verified", self.verified);
    }
};

struct TTwitterTweet {
    // 0 until a time is read; FromTDateTime turns 0 into an invalid QDateTime.
    TDateTime created_at = 0;
    // 0 by default, like the reply ids below; a tweet that replies to nothing keeps both reply ids
    // and the screen name empty.
    qint64 current_user_retweet = 0;
    TTwitterTweetEntities entities;
    bool favorited = false;
    qint64 id = 0;
    QString in_reply_to_screen_name;
    qint64 in_reply_to_status_id = 0;
    qint64 in_reply_to_user_id = 0;
    bool possibly_sensitive = false;
    qint32 retweet_count = 0;
    bool retweeted = false;
    QString source;
    QString text;
    bool truncated = false;
    // The whole author is stored inside each tweet, so two tweets by one author each carry their
    // own copy.
    TTwitterTweetUser user;
    // Visited and compared like the service's own fields, so changing it makes the record differ
    // from an otherwise identical tweet.
    bool shown = false;
    QString author_text;
    QString info_text;

    // Compares nested entities and the full author record too, so any single differing member of
    // either makes two tweets unequal.
    bool operator==(const TTwitterTweet&) const = default;
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visit) {
        visit("created_at", self.created_at);
        visit("current_user_retweet", self.current_user_retweet);
        visit("entities", self.entities);
        visit("favorited", self.favorited);
        visit("id", self.id);
        visit("in_reply_to_screen_name", self.in_reply_to_screen_name);
        visit("in_reply_to_status_id", self.in_reply_to_status_id);
        visit("in_reply_to_user_id", self.in_reply_to_user_id);
        visit("possibly_sensitive", self.possibly_sensitive);
        visit("retweet_count", self.retweet_count);
        visit("retweeted", self.retweeted);
        visit("source", self.source);
        visit("text", self.text);
        visit("truncated", self.truncated);
        // Passed as one nested record under "user", leaving the visitor to descend into
        // TTwitterTweetUser's own list.
        visit("user", self.user);
        visit("shown", self.shown);
        visit("author_text", self.author_text);
        visit("info_text", self.info_text);
    }
};
using TTwitterTweets = QList<TTwitterTweet>;

struct TTwitterTrendsTrend {
    QString name;
    QString query;
    QString url;

    bool operator==(const TTwitterTrendsTrend&) const = default;
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visit) {
        visit("name", self.name);
        visit("query", self.query);
        visit("url", self.url);
    }
};

struct TTwitterTrendsLocation {
    QString name;
    // Kept as text, not a number.
    QString woeid;

    bool operator==(const TTwitterTrendsLocation&) const = default;
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visit) {
        visit("name", self.name);
        visit("woeid", self.woeid);
    }
};

// The whole content of a trends source: one record, not a list.
struct TTwitterTrends {
    // Both times default to 0, meaning not set.
    TDateTime as_of = 0;
    TDateTime created_at = 0;
    QList<TTwitterTrendsTrend> trends;
    QList<TTwitterTrendsLocation> locations;

    // Equal only when both times match and both lists hold equal items in the same order.
    bool operator==(const TTwitterTrends&) const = default;
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visit) {
        visit("as_of", self.as_of);
        visit("created_at", self.created_at);
        visit("trends", self.trends);
        visit("locations", self.locations);
    }
};

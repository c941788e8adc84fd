/*
 * Plain records of Instagram media, users and accounts, nested the way the media answers nest. A
 * photo holds its caption, comments, likes, image and video renditions, location, attribution and
 * author, and each part is a record of its own with a VisitFields list. Any form that walks those
 * lists therefore descends through the same tree. InstagramPictureAddress reads one rendition of a
 * photo by quality number. Accounts keep two follow lists whose entries pair a user with a photos
 * list.
 */
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "TDateTime.h"

// Instagram media, users and accounts as the photos source and the follow lists keep them.

struct TInstagramUserSimple {
    QString full_name;
    // Ids here are texts, not 64-bit numbers, so the JSON form stores them unchanged as strings.
    QString id;
    QString profile_picture;
    QString username;

    // Member-wise comparison of all four texts.
    bool operator==(const TInstagramUserSimple&) const = default;
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visit) {
        visit("full_name", self.full_name);
        visit("id", self.id);
        visit("profile_picture", self.profile_picture);
        visit("username", self.username);
    }
};

// One comment.
struct TInstagramPhotoCommentsData {
    TDateTime created_time = 0;
    // A nested record: in JSON it is an object of its own, so a wrong field below it reports a
    // path such as ".from.id".
    TInstagramUserSimple from;
    QString id;
    QString text;

    bool operator==(const TInstagramPhotoCommentsData&) const = default;
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visit) {
        visit("created_time", self.created_time);
        visit("from", self.from);
        visit("id", self.id);
        visit("text", self.text);
    }
};

// The fields of a comment, then the caption prepared for one line and as link markup.
struct TInstagramPhotoCaption {
    TDateTime created_time = 0;
    TInstagramUserSimple from;
    QString id;
    QString text;
    // Separate stored fields; nothing here derives them from text, so whatever fills text must
    // fill these too.
    QString text_flat;
    QString text_markup;

    bool operator==(const TInstagramPhotoCaption&) const = default;
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visit) {
        visit("created_time", self.created_time);
        visit("from", self.from);
        visit("id", self.id);
        visit("text", self.text);
        visit("text_flat", self.text_flat);
        visit("text_markup", self.text_markup);
    }
};

struct TInstagramPhotoComments {
    // Kept apart from data; nothing in these records ties the count to the number of entries held.
    qint32 count = 0;
    // A list of records, stored as a JSON array of objects in this order.
    QList<TInstagramPhotoCommentsData> data;

    bool operator==(const TInstagramPhotoComments&) const = default;
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visit) {
        visit("count", self.count);
        visit("data", self.data);
    }
};

struct TInstagramPhotoImagesResolution {
    // A qint32, so JSON reading takes whole numbers from -2147483648 to 2147483647 only; 1.5 or a
    // text fails.
    qint32 height = 0;
    QString url;
    qint32 width = 0;

    bool operator==(const TInstagramPhotoImagesResolution&) const = default;
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visit) {
        visit("height", self.height);
        visit("url", self.url);
        visit("width", self.width);
    }
};
// A video rendition has the same shape as a picture's.
using TInstagramPhotoVideosResolution = TInstagramPhotoImagesResolution;

struct TInstagramPhotoImages {
    TInstagramPhotoImagesResolution low_resolution;
    TInstagramPhotoImagesResolution standard_resolution;
    TInstagramPhotoImagesResolution thumbnail;

    bool operator==(const TInstagramPhotoImages&) const = default;
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visit) {
        visit("low_resolution", self.low_resolution);
        visit("standard_resolution", self.standard_resolution);
        visit("thumbnail", self.thumbnail);
    }
};

struct TInstagramPhotoVideos {
    // Only two renditions, where pictures also have a thumbnail.
    TInstagramPhotoVideosResolution low_resolution;
    TInstagramPhotoVideosResolution standard_resolution;

    bool operator==(const TInstagramPhotoVideos&) const = default;
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visit) {
        visit("low_resolution", self.low_resolution);
        visit("standard_resolution", self.standard_resolution);
    }
};

struct TInstagramPhotoLikes {
    qint32 count = 0;
    // Like comments, the count is a field of its own beside the list of users.
    QList<TInstagramUserSimple> data;

    bool operator==(const TInstagramPhotoLikes&) const = default;
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visit) {
        visit("count", self.count);
        visit("data", self.data);
    }
};

// The tags without "#".
using TInstagramPhotoTags = QStringList;

struct TInstagramPhotoLocation {
    QString id;
    // Coordinates are held as texts, so no number conversion or rounding touches them.
    QString latitude;
    QString longitude;

    bool operator==(const TInstagramPhotoLocation&) const = default;
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visit) {
        visit("id", self.id);
        visit("latitude", self.latitude);
        visit("longitude", self.longitude);
    }
};

struct TInstagramPhotoAttribution {
    QString website;
    // Visited in the order website, itunes_url, name, which differs from the declaration only in
    // that no reorder happens; the visit order is the stored order.
    QString itunes_url;
    QString name;

    bool operator==(const TInstagramPhotoAttribution&) const = default;
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visit) {
        visit("website", self.website);
        visit("itunes_url", self.itunes_url);
        visit("name", self.name);
    }
};

// The three counts stay 0 in follow lists, whose answers do not carry them.
struct TInstagramUser {
    QString bio;
    // These counts are 32-bit, so stored values beyond 2147483647 do not read back.
    qint32 followed_by = 0;
    qint32 follows = 0;
    qint32 media = 0;
    QString full_name;
    QString id;
    QString profile_picture;
    QString username;
    QString website;
    // Stored beside bio rather than rebuilt from it on reading.
    QString bio_markup;

    bool operator==(const TInstagramUser&) const = default;
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visit) {
        visit("bio", self.bio);
        visit("followed_by", self.followed_by);
        visit("follows", self.follows);
        visit("media", self.media);
        visit("full_name", self.full_name);
        visit("id", self.id);
        visit("profile_picture", self.profile_picture);
        visit("username", self.username);
        visit("website", self.website);
        visit("bio_markup", self.bio_markup);
    }
};

// One media item.
struct TInstagramPhoto {
    QString cache_name;
    // Visited second, so the turn mark is part of every stored photo.
    bool shown = false;
    TInstagramPhotoAttribution attribution;
    // A caption nests a user record, so a photo's JSON reaches three levels deep here. An error in
    // one list entry reads as "value[3].caption.from.id: expected a text, found null".
    TInstagramPhotoCaption caption;
    TInstagramPhotoComments comments;
    TDateTime created_time = 0;
    QString filter;
    QString id;
    TInstagramPhotoImages images;
    TInstagramPhotoVideos videos;
    TInstagramPhotoLikes likes;
    QString link;
    TInstagramPhotoLocation location;
    // A list of plain texts, written as a JSON array of strings; each element must be a string to
    // read.
    TInstagramPhotoTags tags;
    QString type;
    // The full user record rather than the short form used by comments and likes.
    TInstagramUser user;
    bool user_has_liked = false;
    QString info_text;
    QString author_text;

    bool operator==(const TInstagramPhoto&) const = default;
    // The order of these visits is the stored order of a photo. cache_name and shown come first
    // although they are not part of the media answer's own fields.
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visit) {
        visit("cache_name", self.cache_name);
        visit("shown", self.shown);
        visit("attribution", self.attribution);
        visit("caption", self.caption);
        visit("comments", self.comments);
        visit("created_time", self.created_time);
        visit("filter", self.filter);
        visit("id", self.id);
        visit("images", self.images);
        visit("videos", self.videos);
        visit("likes", self.likes);
        visit("link", self.link);
        visit("location", self.location);
        visit("tags", self.tags);
        visit("type", self.type);
        visit("user", self.user);
        visit("user_has_liked", self.user_has_liked);
        visit("info_text", self.info_text);
        visit("author_text", self.author_text);
    }
};
using TInstagramPhotos = QList<TInstagramPhoto>;

// The address of the picture of the chosen quality: 1 low resolution, 2 thumbnail, any other the
// standard resolution.
inline QString InstagramPictureAddress(const TInstagramPhoto& photo, int quality) {
    // Quality 1 gives low_resolution, 2 gives thumbnail, and 0, 3 or a negative number gives
    // standard_resolution. A rendition left unset yields an empty address, with no fallback to
    // another size.
    switch (quality) {
        case 1:
            return photo.images.low_resolution.url;
        case 2:
            return photo.images.thumbnail.url;
        default:
            return photo.images.standard_resolution.url;
    }
}

// A user of a follow list; the lists themselves leave `photos` empty.
struct TInstagramUserAndPhoto {
    TInstagramUser user;
    // Nested full photo records, so a follow entry with photos stores each of them in full.
    TInstagramPhotos photos;

    bool operator==(const TInstagramUserAndPhoto&) const = default;
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visit) {
        visit("user", self.user);
        visit("photos", self.photos);
    }
};
using TInstagramUsersAndPhotos = QList<TInstagramUserAndPhoto>;

struct TInstagramAccount {
    QString id;
    // Visited, so every stored form of the account carries the token.
    QString access_token;
    bool enabled = false;
    QString full_name;
    QString username;
    QString profile_picture;
    // Each entry is a user with a photos list; in JSON the path of an error reads like
    // ".follows[2].user.id".
    TInstagramUsersAndPhotos follows;
    TInstagramUsersAndPhotos followed_by;
    // Visited last, so this flag is stored with the account too.
    bool refreshing = false;

    bool operator==(const TInstagramAccount&) const = default;
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visit) {
        visit("id", self.id);
        visit("access_token", self.access_token);
        visit("enabled", self.enabled);
        visit("full_name", self.full_name);
        visit("username", self.username);
        visit("profile_picture", self.profile_picture);
        visit("follows", self.follows);
        visit("followed_by", self.followed_by);
        visit("refreshing", self.refreshing);
    }
};
using TInstagramAccounts = QList<TInstagramAccount>;

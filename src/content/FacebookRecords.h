/*
 * Plain records of Facebook photos, albums, friends and accounts. Each record's VisitFields list
 * fixes the stored name and order of its fields for every form that walks it, so renaming,
 * reordering or inserting a visit changes what is written and what older data must match. Records
 * nest: a photo carries its renditions, an album embeds a whole cover photo, and an account holds
 * its friends and albums. The defaulted == compares every member, the flags included.
 */
#pragma once

#include <QList>
#include <QString>

#include "TDateTime.h"

// Facebook content as the photos source, the friends request and the post-photo window keep it.

// One rendition of a photo.
struct TFacebookImage {
    QString source;
    qint32 height = 0;
    qint32 width = 0;

    // Member-wise comparison, so two renditions are equal only when source, height and width all
    // match.
    bool operator==(const TFacebookImage&) const = default;
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visit) {
        visit("source", self.source);
        visit("height", self.height);
        visit("width", self.width);
    }
};
using TFacebookImages = QList<TFacebookImage>;

struct TFacebookPhoto {
    QString cache_name;
    QString aid;
    QString caption;
    // Starts at 0 until a time is read or set.
    TDateTime created = 0;
    QString link;
    TDateTime modified = 0;
    QString object_id;
    // A 64-bit id, so its JSON form is a decimal text. Reading rejects a number or a text such as
    // "12a" here.
    qint64 owner = 0;
    QString pid;
    TFacebookImages images;
    bool can_like = false;
    qint32 like_count = 0;
    bool user_likes = false;
    bool can_comment = false;
    qint32 comment_count = 0;
    // Visited like the other fields, so this turn mark is written and read with the photo.
    bool shown = false;

    bool operator==(const TFacebookPhoto&) const = default;
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visit) {
        visit("cache_name", self.cache_name);
        visit("aid", self.aid);
        visit("caption", self.caption);
        visit("created", self.created);
        visit("link", self.link);
        visit("modified", self.modified);
        visit("object_id", self.object_id);
        visit("owner", self.owner);
        visit("pid", self.pid);
        visit("images", self.images);
        visit("can_like", self.can_like);
        visit("like_count", self.like_count);
        visit("user_likes", self.user_likes);
        visit("can_comment", self.can_comment);
        visit("comment_count", self.comment_count);
        visit("shown", self.shown);
    }
};
using TFacebookPhotos = QList<TFacebookPhoto>;

struct TFacebookAlbum {
    QString name;
    QString object_id;
    // 16 bits only: a JSON count above 32767 fails to read with "expected an integer from -32768
    // to 32767".
    qint16 photo_count = 0;
    bool can_upload = false;
    QString cover_object_id;
    // A full photo record, so an album's stored form nests the cover's images list as well. A
    // mismatch inside it reads as ".cover.images[0].width".
    TFacebookPhoto cover;

    bool operator==(const TFacebookAlbum&) const = default;
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visit) {
        visit("name", self.name);
        visit("object_id", self.object_id);
        visit("photo_count", self.photo_count);
        visit("can_upload", self.can_upload);
        visit("cover_object_id", self.cover_object_id);
        visit("cover", self.cover);
    }
};
using TFacebookAlbums = QList<TFacebookAlbum>;

struct TFacebookFriend {
    // Defaults to 0, like the other times here.
    TDateTime birthday = 0;
    QString first_name;
    QString last_name;
    QString middle_name;
    QString pic;
    QString pic_big;
    QString pic_small;
    QString pic_square;
    QString profile_url;
    QString sex;
    // Kept as a 64-bit number and written as decimal text in JSON.
    qint64 uid = 0;
    QString username;

    bool operator==(const TFacebookFriend&) const = default;
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visit) {
        visit("birthday", self.birthday);
        visit("first_name", self.first_name);
        visit("last_name", self.last_name);
        visit("middle_name", self.middle_name);
        visit("pic", self.pic);
        visit("pic_big", self.pic_big);
        visit("pic_small", self.pic_small);
        visit("pic_square", self.pic_square);
        visit("profile_url", self.profile_url);
        visit("sex", self.sex);
        visit("uid", self.uid);
        visit("username", self.username);
    }
};
using TFacebookFriends = QList<TFacebookFriend>;

// One signed-in account: its settings key, its friends cache and, on the post-photo window's
// copy, its albums.
struct TFacebookAccount {
    qint64 uid = 0;
    // Visited, so every stored form of the account holds the token along with the other fields.
    QString access_token;
    bool enabled = false;
    bool friends_received = false;
    bool no_answer = false;
    QString name;
    TFacebookFriends friends;
    TFacebookAlbums albums;
    // Visited as well, so a stored account keeps whatever this flag held when it was written.
    bool refreshing = false;

    bool operator==(const TFacebookAccount&) const = default;
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visit) {
        visit("uid", self.uid);
        visit("access_token", self.access_token);
        visit("enabled", self.enabled);
        visit("friends_received", self.friends_received);
        visit("no_answer", self.no_answer);
        visit("name", self.name);
        visit("friends", self.friends);
        visit("albums", self.albums);
        visit("refreshing", self.refreshing);
    }
};
using TFacebookAccounts = QList<TFacebookAccount>;

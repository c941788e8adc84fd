#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "TDateTime.h"

// Items of RSS feeds and Pinterest boards as their sources keep them.

using TRSSUrls = QStringList;
using TRSSPhotos = QStringList;
// The MD5 name of each entry of the item's photos, in the same order.
using TRSSImagesMD5 = QStringList;

struct TRSSItem {
    QString title;
    QString description;
    QString author;
    QString category;
    TDateTime pubDate = 0;
    QString link;
    QString comments;
    QString source;
    QString title_flat;
    QString text;
    TRSSUrls urls;
    TRSSPhotos photos;
    TRSSImagesMD5 imagesMD5;
    bool shown = false;

    bool operator==(const TRSSItem&) const = default;
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visit) {
        visit("title", self.title);
        visit("description", self.description);
        visit("author", self.author);
        visit("category", self.category);
        visit("pubDate", self.pubDate);
        visit("link", self.link);
        visit("comments", self.comments);
        visit("source", self.source);
        visit("title_flat", self.title_flat);
        visit("text", self.text);
        visit("urls", self.urls);
        visit("photos", self.photos);
        visit("imagesMD5", self.imagesMD5);
        visit("shown", self.shown);
    }
};
using TRSSItems = QList<TRSSItem>;

struct TPinterestRSSItem {
    QString title;
    QString text;
    TDateTime pubDate = 0;
    QString link;
    QString image_url;
    QString path;
    QString cache_name;
    // The display's turn mark, held only in memory: the cache file holds the fields that
    // VisitFields names, so the files of earlier runs still read, and a loaded pin starts
    // unshown, as the fetcher makes every pin.
    bool shown = false;

    bool operator==(const TPinterestRSSItem&) const = default;
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visit) {
        visit("title", self.title);
        visit("text", self.text);
        visit("pubDate", self.pubDate);
        visit("link", self.link);
        visit("image_url", self.image_url);
        visit("path", self.path);
        visit("cache_name", self.cache_name);
    }
};
using TPinterestRSSItems = QList<TPinterestRSSItem>;

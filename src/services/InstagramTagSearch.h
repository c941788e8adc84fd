#pragma once

#include "HttpRequest.h"
#include "InstagramClient.h"

#include <QList>
#include <QString>

// The tag search of the Instagram editor and the wizard: the tags whose names start like a typed
// text, with how many media carry each.

struct InstagramTagRow {
    QString name;
    QString media_count;  // as the service wrote it
};

struct InstagramTagSearch {
    enum class Outcome { Found, NoResults, Failed };
    Outcome outcome = Outcome::Failed;
    QList<InstagramTagRow> rows;  // only when Found, in the answer's order
};

// "q=" + the trimmed text in UTF-8, percent-encoded as RFC 3986 prescribes.
QString InstagramTagQuery(const QString& typed);

// The rows of an answer: Failed unless it succeeded; one row per element of "data" that has both
// "name" and "media_count"; NoResults when no element has both (an empty or missing "data").
InstagramTagSearch InstagramTagsOf(const InstagramAnswer& answer);

// Asks "tags/search" with the account's token (blocks: worker threads only). A text that is
// empty after trimming asks nothing and finds no results.
InstagramTagSearch SearchInstagramTags(const QString& typed, const QString& token,
                                       const RequestBound& bound = {});

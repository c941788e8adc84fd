#pragma once

#include "InstagramRecords.h"
#include "TDateTime.h"

#include <QString>
#include <QUrl>

// What the details window shows of a photo and its author, as plain functions of the records
// (no window, no store), so that they are tested on their own.

// The window caption: the author's user name, " - " and how long ago the photo was taken, all on
// one line.
QString InstagramDetailsCaption(const TInstagramPhoto& photo, TDateTime now = NowAsTDateTime());

// The date line: how long ago, " - " and the local date and time.
QString InstagramDetailsDate(const TInstagramPhoto& photo, TDateTime now = NowAsTDateTime());

// The photo's picture files in the images folder, largest first: standard resolution, low
// resolution, thumbnail. `shown` is the largest that is cached (empty when none is); `wanted` the
// address of the standard resolution picture when a smaller one stands in for it (empty
// otherwise).
struct InstagramDetailsPicture {
    QString shown;
    QString wanted;
};
InstagramDetailsPicture InstagramDetailsPictureOf(const TInstagramPhoto& photo,
                                                  const QString& imagesFolder);

// The cached file of a picture address in the images folder, empty when not (yet) cached.
QString CachedInstagramPicture(const QString& address, const QString& imagesFolder);

// The author's photos among a source's items (those whose user id is the author's), in the
// source's order, each once.
TInstagramPhotos InstagramAuthorPhotos(const TInstagramPhotos& items, const QString& authorId);

// The item of the list with the media id, or -1.
qsizetype IndexOfMedia(const TInstagramPhotos& items, const QString& mediaId);

// Applies a like or unlike to a photo copy (the state and the count, which never goes below 0);
// false when the photo is in that state already, so that an echo of one's own change is not
// counted twice.
bool ApplyLikeToPhoto(TInstagramPhoto& photo, bool liked);

// LinkMarkup for the window's viewers: the same text and links, with each link's target after its
// prefix percent-encoded. A viewer hands a click over as a URL, and a target such as
// "https://..." or a tag with a ":" after the prefix makes no valid one: the click would be lost.
QString ViewerLinkMarkup(const QString& text);

// The prefix ("hash_", "at_", "url_" or "email_") and the decoded target of a link clicked in
// ViewerLinkMarkup; both empty for any other link.
struct ViewerLink {
    QString prefix;
    QString target;
};
ViewerLink ViewerLinkOf(const QUrl& link);

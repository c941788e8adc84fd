#pragma once

#include "ComputerPhotoRecords.h"
#include "FacebookRecords.h"
#include "InstagramRecords.h"
#include "RssRecords.h"
#include "TDateTime.h"

#include <QString>
#include <QStringList>

#include <functional>

// The hint of each photo on the desktop, in the user's language: parts joined by a blank line.

// A language key with its placeholders ("<#likes>=12") to the text shown.
using CaptionTranslator =
    std::function<QString(const QString& key, const QStringList& placeholders)>;

// The full path, and when the file is there, two blank lines and when it was made.
QString ComputerPhotoCaption(const TComputerPhoto& photo, const CaptionTranslator& translate);

// The author line and the information line the Instagram source made.
QString InstagramPhotoCaption(const TInstagramPhoto& photo);

// Who posted it (among the account's friends), its caption (shortened to 100 characters by
// words), its likes and comments when there are any, and when it was made (when it has a time).
QString FacebookPhotoCaption(const TFacebookPhoto& photo, const TFacebookFriends& friends,
                             const CaptionTranslator& translate, TDateTime now);

// The pin's title and text (each shortened to 100 characters by words) and when it was posted
// (when it has a date).
QString PinterestPhotoCaption(const TPinterestRSSItem& item, const CaptionTranslator& translate,
                              TDateTime now);

// The text written on a polaroid, emoticons as faces, not shortened: a Facebook photo's caption,
// an Instagram photo's caption text, a pin's title. Computer photos have none.
QString FacebookPolaroidText(const TFacebookPhoto& photo);
QString InstagramPolaroidText(const TInstagramPhoto& photo);
QString PinterestPolaroidText(const TPinterestRSSItem& item);

#pragma once

#include "ComputerPhotoRecords.h"
#include "FacebookRecords.h"
#include "InstagramRecords.h"

#include <QPoint>
#include <QRect>
#include <QString>

class CycleEngine;
class TDM;

// What the last mouse-up on a picture of the desktop selected: its frame and subframe, the data
// source, and by the subframe's type the account and the photos of the source with the index of
// the one clicked (-1 when it is not among them any more).
struct DesktopSelection {
    bool valid = false;
    QString frameKey;
    int subFrameType = -1;
    QString subFrameGuid;
    QString dataSourceGuid;
    QRect frame;  // the frame's left, top, width and height

    bool accountKnown = false;  // the Facebook or Instagram account of the source was found
    TFacebookAccount facebookAccount;
    TFacebookFriend photoOwner;
    TFacebookPhotos facebookPhotos;
    TInstagramAccount instagramAccount;
    TInstagramPhotos instagramPhotos;
    TComputerPhotos computerPhotos;
    int clickedIndex = -1;

    const TFacebookPhoto* FacebookPhoto() const;
    const TInstagramPhoto* InstagramPhoto() const;
    // The selection's copies of the Facebook photo show the user's like and its count.
    void ApplyFacebookLike(const QString& objectId, bool liked);
    // The picture on disk of the selected photo (a cached Facebook or Instagram picture, or a
    // computer photo's path); empty for anything else.
    QString PhotoFile(TDM& dm) const;
};

// The selection of the picture under the point (window coordinates); invalid over bare window,
// a background or a picture whose frame or source is gone.
DesktopSelection SelectAt(CycleEngine& engine, TDM& dm, QPoint point);

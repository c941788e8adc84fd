#pragma once

#include <QString>

// What a subframe that the user adds holds when the subframe editor leaves it unchanged, written
// into the new key SubFrames\<subFrameKey> so that the subframe exists with these values before
// any editor opens it (the frame editor's Add, and the subframe editor for a key it finds new):
// - SubFrames\<key>: type 1 (Facebook photos), enabled true;
// - SubFrames\<key>\1: dataSourceGUID of the first Facebook photos source in the store's order,
//   only when there is one;
// - SubFrames\<key>\1\GeneralPhotos: photoMode 0, numberOfPhotos 4, random 0, rotation 0,
//   opacity 255, borderColorEnabled true, borderColorAverage true.
// False, writing nothing, for a name that cannot be a key name; throws platform::StoreError when
// the store refuses a write.
bool WriteNewSubFrame(const QString& subFrameKey);

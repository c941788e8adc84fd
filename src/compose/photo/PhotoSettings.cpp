/*
 * Reads a photo subframe's settings from its key, each value falling back to the default in
 * PhotoSettings when it is absent or out of its editor's range.
 */
#include "PhotoSettings.h"

#include "EditorRanges.h"
#include "FrameLayouts.h"

PhotoSettings ReadPhotoSettings(TSafeRegistry& key, int subFrameType) {
    PhotoSettings s;
    // A closed key yields every default unchanged.
    if (!key.IsOpen()) return s;
    s.photoMode = ReadInEditorRange(key, RangedValue::PhotoMode, s.photoMode);
    // Instagram photo subframes read their photo count under a range of their own; every other
    // subframe type shares the general one.
    s.numberOfPhotos = ReadInEditorRange(key,
                                         subFrameType == InstagramPhotosSubFrame
                                             ? RangedValue::InstagramNumberOfPhotos
                                             : RangedValue::NumberOfPhotos,
                                         s.numberOfPhotos);
    s.jitter = ReadInEditorRange(key, RangedValue::PhotoJitter, s.jitter);
    s.rotation = ReadInEditorRange(key, RangedValue::PhotoRotation, s.rotation);
    s.opacity = ReadInEditorRange(key, RangedValue::PhotoOpacity, s.opacity);
    s.grayscale = key.BoolOr(QStringLiteral("grayscale"), s.grayscale);
    s.border = key.BoolOr(QStringLiteral("border"), s.border);
    s.forceSquare = key.BoolOr(QStringLiteral("forceSquare"), s.forceSquare);
    // The colour goes through the registry as an integer and is cast back to quint32, keeping the
    // 0x00BBGGRR layout that the framed renderer unpacks.
    s.borderColour = quint32(key.IntegerOr(QStringLiteral("borderColor"), int(s.borderColour)));
    s.borderColourEnabled = key.BoolOr(QStringLiteral("borderColorEnabled"), s.borderColourEnabled);
    s.borderColourFromPhoto =
        key.BoolOr(QStringLiteral("borderColorAverage"), s.borderColourFromPhoto);
    return s;
}

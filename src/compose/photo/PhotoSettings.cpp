#include "PhotoSettings.h"

#include <algorithm>

PhotoSettings ReadPhotoSettings(TSafeRegistry& key) {
    PhotoSettings s;
    if (!key.IsOpen()) return s;
    s.photoMode = key.IntegerOr(QStringLiteral("photoMode"), s.photoMode);
    s.numberOfPhotos =
        std::max(1, key.IntegerOr(QStringLiteral("numberOfPhotos"), s.numberOfPhotos));
    s.jitter = key.IntegerOr(QStringLiteral("random"), s.jitter);
    s.rotation = key.IntegerOr(QStringLiteral("rotation"), s.rotation);
    s.opacity = key.IntegerOr(QStringLiteral("opacity"), s.opacity);
    s.grayscale = key.BoolOr(QStringLiteral("grayscale"), s.grayscale);
    s.border = key.BoolOr(QStringLiteral("border"), s.border);
    s.forceSquare = key.BoolOr(QStringLiteral("forceSquare"), s.forceSquare);
    s.borderColour = quint32(key.IntegerOr(QStringLiteral("borderColor"), int(s.borderColour)));
    s.borderColourEnabled = key.BoolOr(QStringLiteral("borderColorEnabled"), s.borderColourEnabled);
    s.borderColourFromPhoto =
        key.BoolOr(QStringLiteral("borderColorAverage"), s.borderColourFromPhoto);
    return s;
}

#pragma once

#include "TSafeRegistry.h"

#include <QColor>

// A photo subframe's settings, read afresh from its GeneralPhotos key each time it is prepared.
struct PhotoSettings {
    enum Mode { Polaroid = 0, Grid = 1, Framed = 2 };
    // Each number within the range its editor offers (EditorRanges).
    int photoMode = Polaroid;
    int numberOfPhotos = 4;
    int jitter = 0;    // "random"
    int rotation = 0;  // range in degrees
    int opacity = 255;
    bool grayscale = false;
    bool border = false;              // grid: gaps between the cells
    bool forceSquare = false;         // grid: the centred square of each photo
    quint32 borderColour = 0xFFFFFF;  // 0x00BBGGRR
    bool borderColourEnabled = true;
    bool borderColourFromPhoto = true;
};

// The defaults when the key is not open. The subframe's type sets how many photos it may show.
PhotoSettings ReadPhotoSettings(TSafeRegistry& photosKey, int subFrameType);

#pragma once

#include "TSafeRegistry.h"

#include <QColor>

// A photo subframe's settings, read afresh from its GeneralPhotos key each time it is prepared.
struct PhotoSettings {
    enum Mode { Polaroid = 0, Grid = 1, Framed = 2 };
    int photoMode = Polaroid;
    int numberOfPhotos = 4;  // below 1 counts as 1
    int jitter = 0;          // "random", 0 to 100
    int rotation = 0;        // range in degrees, 0 to 360
    int opacity = 255;
    bool grayscale = false;
    bool border = false;              // grid: gaps between the cells
    bool forceSquare = false;         // grid: the centred square of each photo
    quint32 borderColour = 0xFFFFFF;  // 0x00BBGGRR
    bool borderColourEnabled = true;
    bool borderColourFromPhoto = true;
};

// The defaults when the key is not open.
PhotoSettings ReadPhotoSettings(TSafeRegistry& photosKey);

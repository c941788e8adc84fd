#pragma once

// The orientation tag of a photo's EXIF data: how the stored pixels must be turned to be shown
// upright. The values are the tag's own.
enum class ExifOrientation {
    Upright = 1,
    MirrorHorizontal = 2,
    Rotate180 = 3,
    MirrorVertical = 4,
    Transpose = 5,   // mirrored about the top-left to bottom-right diagonal
    Rotate90 = 6,    // clockwise
    Transverse = 7,  // mirrored about the top-right to bottom-left diagonal
    Rotate270 = 8,   // clockwise, that is 90 anticlockwise
};

// Whether the shown picture has the stored picture's width as its height.
inline bool SwapsSides(ExifOrientation orientation) {
    return orientation >= ExifOrientation::Transpose;
}

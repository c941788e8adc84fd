#pragma once

#include "LimitedSize.h"

#include <QImage>
#include <QString>

struct LoadImageArgs {
    SizeLimit limit;  // no limit by default
    // True: the picture as its decoder scales it, a JPEG at its DCT scale and anything else
    // whole, without the final resize; that is never smaller than LimitedSize and keeps the
    // shape within a pixel. For a caller that crops and resizes anyway, so that the picture is
    // resampled once.
    bool decoderScaleOnly = false;
    // True: only the CentredSquareRect of the picture otherwise returned. A JPEG at its DCT
    // scale decodes little more than the blocks that cover it.
    bool centredSquare = false;
};

// A picture file as a premultiplied ARGB32 image, upright by its EXIF orientation and brought to
// LimitedSize with ResizeLanczos (unless args.decoderScaleOnly). The decoder goes by the extension,
// whatever its case: ".jpg" and ".jpeg" by libjpeg-turbo (decoded at the smallest DCT scale that
// still reaches the size),
// ".png" by libpng, anything else (".bmp", ".gif") by Qt's readers. Empty when the file is
// missing, empty, cut short, corrupt, of another format than its extension says, or too large
// (DecodeLimits.h); callers try again later, when a file being written may be whole. Blocks on
// the file: worker threads. Safe on any number of threads at once.
QImage LoadImage(const QString& path, const LoadImageArgs& args);

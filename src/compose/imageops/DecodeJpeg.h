#pragma once

#include "LimitedSize.h"

#include <QByteArrayView>
#include <QImage>
#include <QSize>
#include <QString>

// A JPEG file's bytes decoded by libjpeg-turbo into a premultiplied ARGB32 image, turned upright
// by its EXIF orientation and brought to LimitedSize of the upright size: decoded at the smallest
// DCT scale that is not below that size, then resized with ResizeLanczos. Grayscale, colour and
// CMYK files (CMYK read as Adobe's inverted CMYK). Empty when the file is not a JPEG, is cut
// short (one that lacks only its end marker is whole), is corrupt in a way that would leave part
// of the picture grey, or is over the bounds of DecodeLimits.h. With dctScaleOnly the picture
// stays at its DCT scale, at least LimitedSize, for a caller that resizes it anyway. With
// centredSquare (which implies dctScaleOnly) the result is the CentredSquareRect of that upright
// picture, pixel for pixel, and only the blocks that cover it (with a margin for the chroma's
// neighbours) are turned into pixels; rows below them are not read at all, so a file cut short
// or damaged only there still gives its square, which is whole. Safe on any thread.
struct DecodeJpegArgs {
    SizeLimit limit;
    bool dctScaleOnly = false;
    bool centredSquare = false;
};
QImage DecodeJpeg(QByteArrayView bytes, const DecodeJpegArgs& args);

// The same for a JPEG file, read a block at a time as it decodes (never whole in memory); empty
// also when the file cannot be opened or is over MaxPictureFileBytes.
QImage DecodeJpegFile(const QString& path, const DecodeJpegArgs& args);

// The DCT scale, in eighths, that decodes a picture stored at the given size to at least the
// target size on both sides with the least work: the smallest n in 1..8 with
// ceil(side × n / 8) not below the target side, 8 when none is.
int JpegScaleEighths(const QSize& stored, const QSize& target);

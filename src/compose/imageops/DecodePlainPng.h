#pragma once

#include <QByteArrayView>
#include <QImage>

#include <optional>

// The PNGs most files are, 8-bit RGB, RGBA or palette without interlacing (and without a tRNS
// chunk unless a palette's), decoded whole in one pass with libdeflate, which inflates at about
// twice zlib's speed: a premultiplied ARGB32 image with the very pixels libpng gives. Nothing
// (std::nullopt) for any other file, and for anything out of the ordinary in one of these (a wrong
// CRC, image data that does not inflate to exactly the picture, a filter type that does not exist,
// a palette index past the palette, a size over the bounds of DecodeLimits.h or with image data of
// more than 64 MiB): libpng then decides.
std::optional<QImage> DecodePlainPng(QByteArrayView bytes);

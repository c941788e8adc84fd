#pragma once

#include <QtGlobal>

// Bounds that keep a hostile or broken picture file from taking the memory or the time of a
// worker. A picture over a bound is not loaded.

// Files other than JPEGs are read whole; a 108-megapixel phone photo is some 50 MB.
constexpr qint64 MaxPictureFileBytes = 256 * 1024 * 1024;
// Decoded pixels before any resize (after the JPEG's DCT scaling): 512 MiB of 32-bit pixels,
// room for that phone photo decoded whole.
constexpr qint64 MaxDecodedPixels = 128 * 1024 * 1024;
// libjpeg's whole-image buffers (progressive and multi-scan files keep every coefficient).
constexpr long MaxJpegWorkingBytes = 512L * 1024 * 1024;
// Real progressive files have about ten scans; thousands of tiny scans only cost time.
constexpr int MaxJpegScans = 500;

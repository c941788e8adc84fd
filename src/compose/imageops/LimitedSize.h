#pragma once

#include <QSize>

// How a size limit applies to a picture.
enum class SizeLimitMode {
    Fit,    // the longer side is brought down to the limit: the picture is shown whole
    Cover,  // the shorter side is brought down to the limit: the picture is cropped to a cell
};

struct SizeLimit {
    int side = 0;  // pixels; 0 (or less) means no limit
    SizeLimitMode mode = SizeLimitMode::Fit;
};

// The size a picture of the given size gets under the limit: unchanged when the deciding side
// (the longer for Fit, the shorter for Cover) is within the limit, else that side becomes the
// limit and the other Round(side / ratio), halves to even, at least 1. Never enlarges.
QSize LimitedSize(const QSize& size, const SizeLimit& limit);

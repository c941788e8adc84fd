/*
 * Shrinks a size so its longer (Fit) or shorter (Cover) side meets the limit, keeping the aspect
 * ratio.
 */
#include "LimitedSize.h"

#include <algorithm>
#include <cmath>

QSize LimitedSize(const QSize& size, const SizeLimit& limit) {
    if (limit.side <= 0 || size.isEmpty()) return size;
    // A square counts as wide; both its sides are equal anyway.
    const bool wide = size.width() >= size.height();
    const int longer = wide ? size.width() : size.height();
    const int shorter = wide ? size.height() : size.width();
    const bool fit = limit.mode == SizeLimitMode::Fit;
    const int deciding = fit ? longer : shorter;
    if (deciding <= limit.side) return size;
    const double ratio = double(deciding) / limit.side;
    // nearbyint rounds halves to even in the default rounding mode.
    const int other = std::max(1, int(std::nearbyint((fit ? shorter : longer) / ratio)));
    const int newLonger = fit ? limit.side : other;
    const int newShorter = fit ? other : limit.side;
    return wide ? QSize(newLonger, newShorter) : QSize(newShorter, newLonger);
}

/*
 * Scales by the larger of the two ratios so that both sides cover the box, then copies out the
 * centred box.
 */
#include "CoverCrop.h"

#include "ResizeLanczos.h"

#include <algorithm>

QImage CoverCrop(const QImage& image, const CoverCropArgs& args) {
    const QSize size = args.size;
    if (image.isNull() || size.isEmpty()) return {};
    const double ratio =
        std::max(double(size.width()) / image.width(), double(size.height()) / image.height());
    // Example: 400x300 into 200x200 gives a ratio of 2/3 and a scale of 266x200, with max keeping
    // rounding from going below 200, then a crop from x 33.
    const QSize scaled(std::max(size.width(), int(image.width() * ratio)),
                       std::max(size.height(), int(image.height() * ratio)));
    const QImage resized = ResizeLanczos(image, {scaled});
    if (resized.isNull()) return {};
    return resized.copy((scaled.width() - size.width()) / 2, (scaled.height() - size.height()) / 2,
                        size.width(), size.height());
}

#include "CentredSquare.h"

#include <algorithm>

namespace {

void ReleaseImage(void* image) {
    delete static_cast<QImage*>(image);
}

}  // namespace

QRect CentredSquareRect(const QSize& size) {
    const int edge = std::min(size.width(), size.height());
    return {(size.width() - edge) / 2, (size.height() - edge) / 2, edge, edge};
}

QImage CentredSquareView(const QImage& image) {
    if (image.isNull()) return image;
    return ImageView(image, CentredSquareRect(image.size()));
}

QImage ImageView(const QImage& image, const QRect& part) {
    if (part == image.rect()) return image;
    // The view holds a shared copy of the image, released with the view; the pixels are read
    // only, so the shared copy never detaches.
    auto* owner = new QImage(image);
    const uchar* first =
        owner->constScanLine(part.top()) + qsizetype(part.left()) * owner->depth() / 8;
    return QImage(first, part.width(), part.height(), owner->bytesPerLine(), owner->format(),
                  ReleaseImage, owner);
}

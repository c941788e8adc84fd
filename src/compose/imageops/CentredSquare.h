#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

// The centred square of a picture of this size: its side the shorter side, the longer side's
// overflow cut evenly, the odd pixel at the end.
QRect CentredSquareRect(const QSize& size);

// The centred square of the image as a view that shares the image's pixels and keeps them alive:
// no copy. An empty image stays empty.
QImage CentredSquareView(const QImage& image);

// The part of the image as a view that shares its pixels and keeps them alive. The rectangle
// must lie within the image.
QImage ImageView(const QImage& image, const QRect& part);

#pragma once

#include <QImage>
#include <QSize>

// A polaroid template resized (Lanczos) to a card size, as a premultiplied ARGB32 picture. The
// photos of a subframe share one card size and a few templates, so each pair is resized once and
// kept (a handful of the latest pairs); the result is shared, and painting on it copies it. Safe
// on any number of threads at once.
QImage FittedTemplate(const QImage& templateBitmap, QSize cardSize);

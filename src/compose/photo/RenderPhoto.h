#pragma once

#include "FrameLayouts.h"

#include <QImage>

#include <atomic>

class ScaledPhotoCache;

// How a worker loads a photo: a file that is still being written may be empty at first, so an
// empty result is tried again after a pause, a few times, unless the worker is asked to stop.
// With a cache, a photo scaled for its layout before comes from there.
struct PhotoLoading {
    int attempts = 10;
    int pauseMs = 300;
    const std::atomic<bool>* stop = nullptr;
    ScaledPhotoCache* scaled = nullptr;
};

// Renders one photo layout (grid, polaroid or framed) into a premultiplied ARGB32 picture, on a
// worker thread: no store, no window. Empty when the photo cannot be loaded; the caller then
// leaves an invisible placeholder so that the cycle still completes.
QImage RenderPhoto(const TImageLayout& layout, const PhotoLoading& loading = {});

// A size fitted into a box keeping its aspect; the side that does not touch the box is cut
// toward zero.
QSize FitInto(QSize size, QSize box);

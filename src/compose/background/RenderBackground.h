#pragma once

#include "BackgroundPlan.h"

#include <QImage>
#include <QSize>

#include <atomic>

// What the background worker renders: the plan read on the main thread, the photo chosen for it
// (the file of a photo file or data source background) and the frame's size.
struct BackgroundJob {
    BackgroundPlan plan;
    QString photoFile;
    QSize frameSize;
};

// The frame's background picture, on a worker thread: the colour over the whole frame, or the
// photo scaled to cover the frame (the window centres it, so the overflowing side is cropped
// evenly), gray and translucent as planned. Empty for a transparent background, a photo that
// does not load, or a stop request; the caller delivers the result either way, so the frame's
// cycle completes.
QImage RenderBackground(const BackgroundJob& job, const std::atomic<bool>* stop = nullptr);

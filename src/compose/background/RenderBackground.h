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

// The frame's background photo, on a worker thread: the photo scaled to cover the frame (the
// window centres it, so the overflowing side is cropped evenly), gray and translucent as planned.
// Empty for a background that is no photo (a colour is a plain fill of the scene, drawn without
// a picture), a photo that does not load, or a stop request; the caller delivers the result
// either way, so the frame's cycle completes.
QImage RenderBackground(const BackgroundJob& job, const std::atomic<bool>* stop = nullptr);

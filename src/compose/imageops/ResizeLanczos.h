#pragma once

#include "SimdInstructions.h"

#include <QImage>
#include <QSize>

struct ResizeLanczosArgs {
    QSize size;  // the exact new size
    SimdInstructions instructions = SimdInstructions::Best;
};

// Lanczos-3 resampling of a premultiplied ARGB32 image to args.size (other formats are converted
// first); the image itself when the size is already right; an empty image on failure or an empty
// size. Safe to call from several threads at once.
QImage ResizeLanczos(const QImage& source, const ResizeLanczosArgs& args);

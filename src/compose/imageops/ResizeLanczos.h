#pragma once

#include <QImage>
#include <QSize>

// The instructions the resampler may take: AVX where the processor has it, else SSE2. Both give
// the very same pixels; the tests hold them to it.
enum class ResizeInstructions { Best, WithoutAvx };

struct ResizeLanczosArgs {
    QSize size;  // the exact new size
    ResizeInstructions instructions = ResizeInstructions::Best;
};

// Lanczos-3 resampling of a premultiplied ARGB32 image to args.size (other formats are converted
// first); the image itself when the size is already right; an empty image on failure or an empty
// size. Safe to call from several threads at once.
QImage ResizeLanczos(const QImage& source, const ResizeLanczosArgs& args);

#pragma once

#include "SimdInstructions.h"

#include <QImage>

struct RotateArgs {
    double angle = 0;   // degrees; a positive angle turns the picture counter-clockwise
    bool grow = false;  // take the rounded size of the turned bounds instead of the source's size
    SimdInstructions instructions = SimdInstructions::Best;
};

// A premultiplied ARGB32 image (other formats are converted first) turned about its centre by
// args.angle, that is the affine rotation by -angle in the image's downward y, resampled with a
// Lanczos-3 kernel (6 x 6 taps); transparent outside the turned picture, whose edges blend into
// that transparency. Whole quarter turns are exact pixel moves. An empty image for an empty one or
// an angle that is not finite.
QImage Rotate(const QImage& source, const RotateArgs& args);

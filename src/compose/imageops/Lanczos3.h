#pragma once

// The Lanczos kernel with three lobes: sinc(x) sinc(x / 3) for |x| < 3, else 0.
constexpr double Lanczos3Radius = 3.0;

double Lanczos3(double x);

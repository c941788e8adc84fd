#include "Lanczos3.h"

#include <cmath>
#include <numbers>

double Lanczos3(double x) {
    x = std::abs(x);
    if (x >= Lanczos3Radius) return 0.0;
    if (x < 1e-9) return 1.0;
    const double turn = std::numbers::pi * x;
    return Lanczos3Radius * std::sin(turn) * std::sin(turn / Lanczos3Radius) / (turn * turn);
}

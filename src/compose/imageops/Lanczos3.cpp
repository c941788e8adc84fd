/*
 * Evaluates the three-lobe Lanczos kernel using a single sine call.
 */
#include "Lanczos3.h"

#include <cmath>
#include <numbers>

double Lanczos3(double x) {
    x = std::abs(x);
    if (x >= Lanczos3Radius) return 0.0;
    if (x < 1e-9) return 1.0;
    const double turn = std::numbers::pi * x;
    // One sine for both factors: sin(3a) = 3 sin(a) - 4 sin(a)^3.
    const double third = std::sin(turn / Lanczos3Radius);
    const double full = third * (3.0 - 4.0 * third * third);
    // sin(pi x)/(pi x) times sin(pi x/3)/(pi x/3) equals 3 sin(pi x) sin(pi x/3) / (pi x)^2.
    return Lanczos3Radius * full * third / (turn * turn);
}
